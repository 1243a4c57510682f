#include "engine/entry_link_check.h"

#include <windows.h>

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

}  // namespace

bool LeadsElsewhere(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return false;
  const std::string resolved = ResolvedPathOf(path);
  std::string folder = ResolvedPathOf(path.substr(0, slash));
  if (resolved.empty() || folder.empty()) return false;
  if (folder.back() != '\\') folder += '\\';
  return lstrcmpiA(resolved.c_str(), (folder + path.substr(slash + 1)).c_str()) != 0;
}
