#include "engine/extract/entry_folders.h"

#include <windows.h>

namespace {

// Creates a missing folder; an existing one must be a folder without any of
// the refused attributes. One probe answers both questions.
bool EnsureFolder(const std::wstring& path, DWORD refused, bool& isNew) {
  isNew = false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    isNew = CreateDirectoryW(path.c_str(), nullptr) != FALSE;
    return isNew || GetLastError() == ERROR_ALREADY_EXISTS;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & refused);
}

}  // namespace

EntryFolders::EntryFolders(const std::wstring& baseFolder) : base_(baseFolder) {
  while (!base_.empty() && (base_.back() == L'\\' || base_.back() == L'/')) base_.pop_back();
}

bool EntryFolders::Knows(const std::wstring& relativeFolders) const {
  return known_.count(relativeFolders) != 0;
}

bool EntryFolders::Ensure(const std::wstring& relativeFolders, std::vector<std::wstring>& created) {
  if (known_.count(relativeFolders)) return true;
  if (!EnsureBase(created)) return false;
  bool parentIsNew = known_[L""];
  std::wstring relative;
  size_t start = 0;
  while (start < relativeFolders.size()) {
    size_t end = relativeFolders.find(L'\\', start);
    if (end == std::wstring::npos) end = relativeFolders.size();
    if (!relative.empty()) relative += L'\\';
    relative.append(relativeFolders, start, end - start);
    const auto known = known_.find(relative);
    if (known != known_.end()) {
      parentIsNew = known->second;
    } else {
      bool isNew = false;
      const std::wstring path = base_ + L"\\" + relative;
      if (!EnsureBelowBase(path, parentIsNew, isNew)) return false;
      if (isNew) created.push_back(path);
      known_.emplace(relative, isNew);
      parentIsNew = isNew;
    }
    start = end + 1;
  }
  return true;
}

bool EntryFolders::EnsureBase(std::vector<std::wstring>& created) {
  if (known_.count(L"")) return true;
  bool isNew = false;
  if (!EnsureFolder(base_, 0, isNew)) return false;
  if (isNew) created.push_back(base_);
  known_.emplace(L"", isNew);
  return true;
}

bool EntryFolders::EnsureBelowBase(const std::wstring& path, bool parentIsNew, bool& isNew) {
  // Inside a folder this run created nothing can exist yet: create without
  // probing first. Should the name exist after all (a name differing only in
  // case, or another process), it is examined like any existing folder.
  if (parentIsNew && CreateDirectoryW(path.c_str(), nullptr)) {
    isNew = true;
    return true;
  }
  if (parentIsNew && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  return EnsureFolder(path, FILE_ATTRIBUTE_REPARSE_POINT, isNew);
}
