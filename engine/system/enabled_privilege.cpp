#include "engine/system/enabled_privilege.h"

namespace {

win::UniqueHandle OpenOwnToken() {
  const DWORD access = TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY;
  win::UniqueHandle token;
  if (OpenThreadToken(GetCurrentThread(), access, TRUE, token.put())) return token;
  if (GetLastError() != ERROR_NO_TOKEN) return win::UniqueHandle();
  OpenProcessToken(GetCurrentProcess(), access, token.put());
  return token;
}

}  // namespace

EnabledPrivilege::EnabledPrivilege(const char* privilegeName) : token_(OpenOwnToken()) {
  if (!token_) return;
  TOKEN_PRIVILEGES wanted = {};
  wanted.PrivilegeCount = 1;
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!LookupPrivilegeValueA(nullptr, privilegeName, &wanted.Privileges[0].Luid)) return;
  DWORD size = 0;
  if (!AdjustTokenPrivileges(token_.get(), FALSE, &wanted, sizeof previous_, &previous_, &size))
    return;
  // Success with ERROR_NOT_ALL_ASSIGNED means the token lacks the privilege.
  enabled_ = GetLastError() == ERROR_SUCCESS;
}

EnabledPrivilege::~EnabledPrivilege() {
  if (enabled_) AdjustTokenPrivileges(token_.get(), FALSE, &previous_, 0, nullptr, nullptr);
}
