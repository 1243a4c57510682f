#pragma once
#include <string>

// Removes a folder the installer made (staging, a switched-out installation)
// with everything in it. Links inside are removed, never followed. What
// cannot be removed now (a file still in use) is left for the next run and
// marked for removal at the next restart. True when nothing is left.
bool RemoveInstallerTree(const std::string& folder);
