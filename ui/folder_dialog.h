#pragma once
#include <string>

// The shell's folder browser; true with the chosen path, false when cancelled.
bool BrowseForInstallFolder(std::string& path);
