#pragma once
#include <string>

// Creates the base folder when it is missing (its parent must exist), then
// each missing folder of relativeFolders ('\'-separated, already resolved)
// below it. Refuses to pass through an existing reparse point or a file
// below the base folder, so nothing is written where a link points.
bool EnsureEntryFolders(const std::string& baseFolder, const std::string& relativeFolders);

// True when path exists and is a reparse point (a link or junction).
bool IsReparsePoint(const std::string& path);
