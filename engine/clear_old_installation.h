#pragma once
#include <array>
#include <string>

// Entry names that ClearOldInstallation never deletes or enters, at any
// depth; compared exactly, case included.
extern const std::array<const char*, 3> PreservedFileNames;

// Deletes the files of an earlier installation below folder, sparing
// PreservedFileNames and entries marked system, temporary or encrypted.
// Folders are emptied, never removed; links to folders are not followed.
// Files that cannot be deleted stay.
void ClearOldInstallation(const std::string& folder);
