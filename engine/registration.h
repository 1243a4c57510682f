#pragma once
#include <string>

// Records the installation under HKEY_LOCAL_MACHINE in the 32-bit view (the
// one a 32-bit build sees, whichever build runs): the product key with
// "InstallDir", "Version" and "AllUser", and the uninstall entry that lists
// the product among installed programs. Values come from ProductIdentity and
// ChosenBaseFolder. True when every value was written; a failure part-way
// leaves the values before it in place.
bool RegisterProduct();

// Reads "InstallDir" and "Version" of the product key. 0 with both outputs
// set, or -1 (outputs untouched) when the key or a value is missing or a
// value does not fit 512 bytes.
int ReadInstalledProduct(std::string& installDir, std::string& version);
