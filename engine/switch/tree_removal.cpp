#include "engine/switch/tree_removal.h"

#include <windows.h>

#include <cstring>

#include "win/find_handle.h"

namespace {

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Needs administrator rights, which the installer has; without them the
// entry just waits for the next run.
void RemoveAtRestart(const std::string& path) {
  MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

bool RemoveFile(const std::string& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  if (DeleteFileA(path.c_str())) return true;
  RemoveAtRestart(path);
  return false;
}

bool RemoveFolder(const std::string& path) {
  if (RemoveDirectoryA(path.c_str())) return true;
  RemoveAtRestart(path);
  return false;
}

}  // namespace

bool RemoveInstallerTree(const std::string& folder) {
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return RemoveFile(folder, attributes);
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveFolder(folder);

  bool complete = true;
  WIN32_FIND_DATAA entry;
  {
    win::FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (find.valid()) {
      do {
        if (IsDotEntry(entry.cFileName)) continue;
        if (!RemoveInstallerTree(folder + "\\" + entry.cFileName)) complete = false;
      } while (FindNextFileA(find.get(), &entry));
    }
  }  // the search handle would keep the folder in use
  if (!RemoveFolder(folder)) complete = false;
  return complete;
}
