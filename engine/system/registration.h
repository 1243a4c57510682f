#pragma once
#include <string>

// Records the installation under HKEY_LOCAL_MACHINE in the 32-bit view (the
// one a 32-bit build sees, whichever build runs): the product key with
// "InstallDir", "Version" and "AllUser", and the uninstall entry that lists
// the product among installed programs, for the product installed below
// baseFolder in `version`. True when every value was written; a failure
// part-way leaves the values before it in place.
bool RegisterProduct(const std::string& baseFolder, const std::string& version);

// Reads "InstallDir" and "Version" of the product key. True with both
// outputs set; false (outputs untouched) when the key or a value is missing
// or a value does not fit 512 bytes.
bool ReadInstalledProduct(std::string& installDir, std::string& version);
