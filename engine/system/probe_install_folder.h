#pragma once
#include <string>

// Proves that the product folder inside baseFolder exists or can be created,
// and can be written: leaves the marker file ".lifile" holding "09" in it.
// False when the base folder is missing or either step fails.
bool ProbeInstallFolder(const std::string& baseFolder);
