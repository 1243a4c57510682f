/*
 * Deletes an old installation's files, or adds up their sizes, with one shared walk.
 * ForEachClearedFile does the recursion and filtering and calls a visitor per file;
 * ClearOldInstallation passes one that deletes, BytesClearingFrees one that only counts, so both
 * skip the same entries during the walk.
 */
#include "engine/clear_old_installation.h"

#include <windows.h>

#include <cstring>
#include <functional>

#include "win/find_handle.h"

const std::array<const char*, 3> PreservedFileNames = {"set.ini", "hw.db", "update.zip"};

namespace {

const DWORD kUntouchedAttributes =
    FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_ENCRYPTED;

bool IsPreserved(const char* name) {
  for (const char* preserved : PreservedFileNames) {
    if (std::strcmp(name, preserved) == 0) return true;
  }
  return false;
}

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

using FileVisitor = std::function<void(const std::string& path, const WIN32_FIND_DATAA& entry)>;

// Calls `visit` for every file that clearing deletes, in the order the file
// system gives them.
void ForEachClearedFile(const std::string& folder, const FileVisitor& visit) {
  std::string prefix = folder;
  // The recursion passes folders with their backslash, but a caller need not: "C:\app" becomes
  // "C:\app\".
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';

  WIN32_FIND_DATAA entry;
  win::FindHandle find(FindFirstFileA((prefix + "*.*").c_str(), &entry));
  if (!find.valid()) return;
  do {
    const DWORD attributes = entry.dwFileAttributes;
    // Skipping a folder here or on the next line also spares everything below it, because it is
    // not entered.
    if (attributes & kUntouchedAttributes) continue;
    if (IsDotEntry(entry.cFileName) || IsPreserved(entry.cFileName)) continue;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A junction or symbolic link leads out of the product folder.
      if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        ForEachClearedFile(prefix + entry.cFileName + "\\", visit);
    } else {
      visit(prefix + entry.cFileName, entry);
    }
  } while (FindNextFileA(find.get(), &entry));
}

}  // namespace

void ClearOldInstallation(const std::string& folder) {
  ForEachClearedFile(folder, [](const std::string& path, const WIN32_FIND_DATAA&) {
    // The result is not looked at: the call fails for a read-only file, and the walk goes on with
    // the next entry.
    DeleteFileA(path.c_str());
  });
}

uint64_t BytesClearingFrees(const std::string& folder) {
  uint64_t total = 0;
  ForEachClearedFile(folder, [&total](const std::string&, const WIN32_FIND_DATAA& entry) {
    // A read-only file stays, so its bytes are not freed.
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return;
    // High part 1 and low part 5 make 4294967301 bytes.
    total += (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
  });
  return total;
}
