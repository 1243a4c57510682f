#include "engine/system/enabled_privilege.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "win/unique_handle.h"

namespace {

const char kDebug[] = "SeDebugPrivilege";

win::UniqueHandle ProcessToken() {
  win::UniqueHandle token;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put());
  return token;
}

win::UniqueHandle ThreadToken() {
  win::UniqueHandle token;
  OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, token.put());
  return token;
}

bool IsEnabled(const win::UniqueHandle& token, const char* name) {
  LUID luid;
  if (!token || !LookupPrivilegeValueA(nullptr, name, &luid)) return false;
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenPrivileges, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (!GetTokenInformation(token.get(), TokenPrivileges, buffer.data(), size, &size)) return false;
  const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
    const LUID& p = privileges->Privileges[i].Luid;
    if (p.LowPart == luid.LowPart && p.HighPart == luid.HighPart)
      return (privileges->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
  }
  return false;
}

// Undoes ImpersonateSelf even when an assertion leaves the test early.
struct Impersonation {
  Impersonation() { ok = ImpersonateSelf(SecurityImpersonation) != 0; }
  ~Impersonation() { RevertToSelf(); }
  bool ok;
};

}  // namespace

TEST(EnabledPrivilege, EnablesOnTheProcessTokenAndRestoresIt) {
  ASSERT_FALSE(IsEnabled(ProcessToken(), kDebug)) << "needs a token where it starts disabled";
  {
    EnabledPrivilege debug(kDebug);
    ASSERT_TRUE(debug.enabled());
    EXPECT_TRUE(IsEnabled(ProcessToken(), kDebug));
  }
  EXPECT_FALSE(IsEnabled(ProcessToken(), kDebug));
}

TEST(EnabledPrivilege, UsesTheThreadTokenWhenTheThreadHasOne) {
  Impersonation impersonation;
  ASSERT_TRUE(impersonation.ok);
  ASSERT_FALSE(IsEnabled(ThreadToken(), kDebug));
  {
    EnabledPrivilege debug(kDebug);
    ASSERT_TRUE(debug.enabled());
    EXPECT_TRUE(IsEnabled(ThreadToken(), kDebug));
    EXPECT_FALSE(IsEnabled(ProcessToken(), kDebug));
  }
  EXPECT_FALSE(IsEnabled(ThreadToken(), kDebug));
}

TEST(EnabledPrivilege, LeavesAnAlreadyEnabledPrivilegeEnabled) {
  {
    EnabledPrivilege outer(kDebug);
    ASSERT_TRUE(outer.enabled());
    { EnabledPrivilege inner(kDebug); }
    EXPECT_TRUE(IsEnabled(ProcessToken(), kDebug));
  }
  EXPECT_FALSE(IsEnabled(ProcessToken(), kDebug));
}

// The token holds no SeCreateTokenPrivilege (system only): the system
// answers success with ERROR_NOT_ALL_ASSIGNED, which is no success.
TEST(EnabledPrivilege, NotEnabledWhenTheTokenLacksThePrivilege) {
  for (const char* name : {"SeCreateTokenPrivilege", "SeNoSuchPrivilege"}) {
    EnabledPrivilege privilege(name);
    EXPECT_FALSE(privilege.enabled()) << name;
    EXPECT_FALSE(IsEnabled(ProcessToken(), name)) << name;
  }
}
