#pragma once
#include <string>

// False for names that Windows would turn into something other than a plain
// file or folder below the base folder: alternate data streams and drive
// letters (any ':'), device names (CON, NUL, COM1, COM¹, ...) in any
// component, "\\?\" and "\\.\" forms, control characters and <>"|?*, and
// components that Windows would trim: made only of dots and spaces, or
// ending in a dot or a space ("." and ".." keep their meaning; containment
// of ".." is checked on the resolved path, not here). reducedName is the
// decoded reduced name.
bool IsSafeEntryName(const std::string& storedName, const std::wstring& reducedName);
