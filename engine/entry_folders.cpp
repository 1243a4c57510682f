#include "engine/entry_folders.h"

#include <windows.h>

namespace {

bool EnsureFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool IsReparsePoint(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool EnsureEntryFolders(const std::string& baseFolder, const std::string& relativeFolders) {
  std::string path = baseFolder;
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  if (!EnsureFolder(path)) return false;
  size_t start = 0;
  while (start < relativeFolders.size()) {
    size_t end = relativeFolders.find('\\', start);
    if (end == std::string::npos) end = relativeFolders.size();
    path += "\\" + relativeFolders.substr(start, end - start);
    if (IsReparsePoint(path) || !EnsureFolder(path)) return false;
    start = end + 1;
  }
  return true;
}
