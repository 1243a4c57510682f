#pragma once
#include <array>
#include <cstdint>
#include <string>

// Entry names that ClearOldInstallation never deletes or enters, at any
// depth; compared exactly, case included.
extern const std::array<const char*, 3> PreservedFileNames;

// Deletes the files of an earlier installation below folder, sparing
// PreservedFileNames and entries marked system, temporary or encrypted.
// Folders are emptied, never removed; links to folders are not followed.
// Files that cannot be deleted stay.
void ClearOldInstallation(const std::string& folder);

// Bytes that ClearOldInstallation(folder) would free: the sizes of the files
// it deletes (read-only files stay and count for nothing).
uint64_t BytesClearingFrees(const std::string& folder);
