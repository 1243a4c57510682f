/*
 * Resolves a path with GetFullPathNameW; a result that does not fit the fixed buffer counts as
 * failure.
 */
#include "engine/extract/entry_target_path_win.h"

#include <windows.h>

bool WindowsFullPathOf(const std::wstring& path, std::wstring& full) {
  wchar_t buffer[2 * MAX_PATH];
  const DWORD length = GetFullPathNameW(path.c_str(), ARRAYSIZE(buffer), buffer, nullptr);
  if (length == 0 || length >= ARRAYSIZE(buffer)) return false;
  full.assign(buffer, length);
  return true;
}
