#include "engine/switch/tree_removal.h"

#include <windows.h>

#include <cstring>

#include "win/find_handle.h"

namespace {

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// What one pass over the tree met: nothing left, or the error of an entry
// that stayed, an in-use refusal before any other (it may pass).
class PassResult {
 public:
  void Refused(DWORD error) {
    if (error_ == ERROR_SUCCESS || (IsInUseRefusal(error) && !IsInUseRefusal(error_))) {
      error_ = error;
    }
  }
  DWORD error() const { return error_; }

 private:
  DWORD error_ = ERROR_SUCCESS;
};

// Needs administrator rights, which the installer has; without them the
// entry just waits for the next run.
void RemoveAtRestart(const std::string& path) {
  MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void RemoveEntry(const std::string& path, bool isFolder, bool markLeftovers, PassResult& result) {
  if (isFolder ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str())) return;
  result.Refused(GetLastError());
  if (markLeftovers) RemoveAtRestart(path);
}

void RemovePass(const std::string& folder, bool markLeftovers, PassResult& result) {
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (attributes & FILE_ATTRIBUTE_READONLY) {
      SetFileAttributesA(folder.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    RemoveEntry(folder, false, markLeftovers, result);
    return;
  }
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAA entry;
    win::FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (find.valid()) {
      do {
        if (IsDotEntry(entry.cFileName)) continue;
        RemovePass(folder + "\\" + entry.cFileName, markLeftovers, result);
      } while (FindNextFileA(find.get(), &entry));
    }
  }  // the search handle would keep the folder in use
  RemoveEntry(folder, true, markLeftovers, result);
}

DWORD RemoveOnce(const std::string& folder, bool markLeftovers) {
  PassResult result;
  RemovePass(folder, markLeftovers, result);
  return result.error();
}

}  // namespace

bool RemoveInstallerTree(const std::string& folder) {
  return RemoveOnce(folder, true) == ERROR_SUCCESS;
}

bool RemoveInstallerTree(const std::string& folder, const win::CancelSignal* stop,
                         const InUseListener& listener) {
  DWORD error = ERROR_SUCCESS;
  if (RetryWhileInUse("remove " + folder, [&] { return RemoveOnce(folder, false); }, stop,
                      listener, error) == InUseResult::kDone) {
    return true;
  }
  return RemoveOnce(folder, true) == ERROR_SUCCESS;
}
