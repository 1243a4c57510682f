#pragma once
#include <string>

// True when the existing file at path is reached through a link, that is
// when its resolved path is not its folder's resolved path plus its name.
// Windows marks such files as reparse points, but Wine shows a link to a
// file as the file itself, so the resolved paths are compared. False when
// nothing is there or the paths cannot be learned.
bool LeadsElsewhere(const std::string& path);
