#include "engine/entry_folders.h"

#include <windows.h>

namespace {

// Creates a missing folder; an existing one must be a folder without any of
// the refused attributes. One probe answers both questions.
bool EnsureFolder(const std::string& path, DWORD refused, bool& isNew) {
  isNew = false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    isNew = CreateDirectoryA(path.c_str(), nullptr) != FALSE;
    return isNew || GetLastError() == ERROR_ALREADY_EXISTS;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & refused);
}

}  // namespace

bool EnsureEntryFolders(const std::string& baseFolder, const std::string& relativeFolders) {
  return EntryFolders(baseFolder).Ensure(relativeFolders);
}

EntryFolders::EntryFolders(const std::string& baseFolder) : base_(baseFolder) {
  while (!base_.empty() && (base_.back() == '\\' || base_.back() == '/')) base_.pop_back();
}

bool EntryFolders::Ensure(const std::string& relativeFolders) {
  if (known_.count(relativeFolders)) return true;
  if (!EnsureBase()) return false;
  bool parentIsNew = known_[""];
  std::string relative;
  size_t start = 0;
  while (start < relativeFolders.size()) {
    size_t end = relativeFolders.find('\\', start);
    if (end == std::string::npos) end = relativeFolders.size();
    if (!relative.empty()) relative += '\\';
    relative.append(relativeFolders, start, end - start);
    const auto known = known_.find(relative);
    if (known != known_.end()) {
      parentIsNew = known->second;
    } else {
      bool isNew = false;
      if (!EnsureBelowBase(base_ + "\\" + relative, parentIsNew, isNew)) return false;
      known_.emplace(relative, isNew);
      parentIsNew = isNew;
    }
    start = end + 1;
  }
  return true;
}

bool EntryFolders::EnsureBase() {
  if (known_.count("")) return true;
  bool isNew = false;
  if (!EnsureFolder(base_, 0, isNew)) return false;
  known_.emplace("", isNew);
  return true;
}

bool EntryFolders::EnsureBelowBase(const std::string& path, bool parentIsNew, bool& isNew) {
  // Inside a folder this run created nothing can exist yet: create without
  // probing first. Should the name exist after all (a name differing only in
  // case, or another process), it is examined like any existing folder.
  if (parentIsNew && CreateDirectoryA(path.c_str(), nullptr)) {
    isNew = true;
    return true;
  }
  if (parentIsNew && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  return EnsureFolder(path, FILE_ATTRIBUTE_REPARSE_POINT, isNew);
}
