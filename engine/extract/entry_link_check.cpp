#include "engine/extract/entry_link_check.h"

#include <windows.h>

#include <mutex>
#include <utility>

#include "win/ansi_text.h"
#include "win/unique_handle.h"

namespace {

// The resolved path of an existing file or folder, or "".
std::wstring ResolvedPathOf(const std::wstring& path) {
  win::UniqueHandle handle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return std::wstring();
  wchar_t buffer[4 * MAX_PATH];
  const DWORD length = GetFinalPathNameByHandleW(handle.get(), buffer, ARRAYSIZE(buffer),
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= ARRAYSIZE(buffer)) return std::wstring();
  return std::wstring(buffer, length);
}

// Splits path at its last separator. The folder of a name at a root keeps
// its separator: "C:" alone is the current folder of drive C, not its root.
bool SplitFolder(const std::wstring& path, std::wstring& folder, std::wstring& name) {
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return false;
  const bool atRoot = slash == 0 || (slash == 2 && path[1] == L':');
  folder = path.substr(0, atRoot ? slash + 1 : slash);
  name = path.substr(slash + 1);
  return true;
}

// True when resolvedFolder plus name is not the file's resolved path.
bool Differs(const std::wstring& resolved, std::wstring resolvedFolder, const std::wstring& name) {
  if (resolved.empty() || resolvedFolder.empty()) return false;
  if (resolvedFolder.back() != L'\\') resolvedFolder += L'\\';
  return lstrcmpiW(resolved.c_str(), (resolvedFolder + name).c_str()) != 0;
}

}  // namespace

bool LeadsElsewhere(const std::wstring& path) {
  std::wstring folder, name;
  if (!SplitFolder(path, folder, name)) return false;
  const std::wstring resolved = ResolvedPathOf(path);
  return Differs(resolved, ResolvedPathOf(folder), name);
}

// The 8-bit path names what the "A" functions would open: its text in the
// ANSI code page.
bool LeadsElsewhere(const std::string& path) { return LeadsElsewhere(win::WideFromAnsi(path)); }

bool LinkCheck::LeadsElsewhere(const std::wstring& path) {
  std::wstring folder, name;
  if (!SplitFolder(path, folder, name)) return false;
  const std::wstring resolved = ResolvedPathOf(path);
  if (resolved.empty()) return false;
  std::lock_guard<SlimLock> guard(lock_);
  auto known = folders_.find(folder);
  if (known == folders_.end()) {
    std::wstring resolvedFolder = ResolvedPathOf(folder);
    if (resolvedFolder.empty()) return false;
    known = folders_.emplace(folder, std::move(resolvedFolder)).first;
  }
  return Differs(resolved, known->second, name);
}
