#include "engine/clear_old_installation.h"

#include <windows.h>

#include <cstring>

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

}  // namespace

void ClearOldInstallation(const std::string& folder) {
  std::string prefix = folder;
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';

  WIN32_FIND_DATAA entry;
  win::FindHandle find(FindFirstFileA((prefix + "*.*").c_str(), &entry));
  if (!find.valid()) return;
  do {
    const DWORD attributes = entry.dwFileAttributes;
    if (attributes & kUntouchedAttributes) continue;
    if (IsDotEntry(entry.cFileName) || IsPreserved(entry.cFileName)) continue;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A junction or symbolic link leads out of the product folder.
      if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        ClearOldInstallation(prefix + entry.cFileName + "\\");
    } else {
      DeleteFileA((prefix + entry.cFileName).c_str());
    }
  } while (FindNextFileA(find.get(), &entry));
}
