#pragma once
#include <windows.h>

#include "win/unique_handle.h"

// Enables one privilege for the lifetime of the object, on the calling
// thread's token when the thread impersonates, else on the process token,
// and puts the token's earlier state back when it goes.
class EnabledPrivilege {
 public:
  explicit EnabledPrivilege(const char* privilegeName);
  ~EnabledPrivilege();
  EnabledPrivilege(const EnabledPrivilege&) = delete;
  EnabledPrivilege& operator=(const EnabledPrivilege&) = delete;

  // False when the token could not be opened or the privilege was not granted.
  bool enabled() const { return enabled_; }

 private:
  win::UniqueHandle token_;
  TOKEN_PRIVILEGES previous_ = {};
  bool enabled_ = false;
};
