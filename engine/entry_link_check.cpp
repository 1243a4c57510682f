#include "engine/entry_link_check.h"

#include <windows.h>

#include <utility>

#include "win/unique_handle.h"

namespace {

// The resolved path of an existing file or folder, or "".
std::string ResolvedPathOf(const std::string& path) {
  win::UniqueHandle handle(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return std::string();
  char buffer[4 * MAX_PATH];
  const DWORD length = GetFinalPathNameByHandleA(handle.get(), buffer, sizeof buffer,
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= sizeof buffer) return std::string();
  return std::string(buffer, length);
}

// True when resolvedFolder plus name is not the file's resolved path.
bool Differs(const std::string& resolved, std::string resolvedFolder, const std::string& name) {
  if (resolved.empty() || resolvedFolder.empty()) return false;
  if (resolvedFolder.back() != '\\') resolvedFolder += '\\';
  return lstrcmpiA(resolved.c_str(), (resolvedFolder + name).c_str()) != 0;
}

}  // namespace

bool LeadsElsewhere(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return false;
  const std::string resolved = ResolvedPathOf(path);
  return Differs(resolved, ResolvedPathOf(path.substr(0, slash)), path.substr(slash + 1));
}

bool LinkCheck::LeadsElsewhere(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return false;
  const std::string resolved = ResolvedPathOf(path);
  if (resolved.empty()) return false;
  const std::string folder = path.substr(0, slash);
  auto known = folders_.find(folder);
  if (known == folders_.end()) {
    std::string resolvedFolder = ResolvedPathOf(folder);
    if (resolvedFolder.empty()) return false;
    known = folders_.emplace(folder, std::move(resolvedFolder)).first;
  }
  return Differs(resolved, known->second, path.substr(slash + 1));
}
