#pragma once
#include <string>

// False for names that Windows would turn into something other than a plain
// file or folder below the base folder: alternate data streams and drive
// letters (any ':'), device names (CON, NUL, COM1, ...) in any component,
// "\\?\" and "\\.\" forms, control characters and <>"|?*. Containment of
// ".." is checked on the resolved path, not here.
bool IsSafeEntryName(const std::string& storedName, const std::string& reducedName);
