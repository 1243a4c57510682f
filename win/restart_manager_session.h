#pragma once
#include <windows.h>
#include <restartmanager.h>

namespace win {

// Owns a Restart Manager session: started on construction, ended on
// destruction. error() is RmStartSession's answer; the session is usable
// only when it is ERROR_SUCCESS.
class RestartManagerSession {
 public:
  RestartManagerSession() {
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    error_ = RmStartSession(&handle_, 0, key);
  }
  ~RestartManagerSession() {
    if (error_ == ERROR_SUCCESS) RmEndSession(handle_);
  }
  RestartManagerSession(const RestartManagerSession&) = delete;
  RestartManagerSession& operator=(const RestartManagerSession&) = delete;

  DWORD error() const { return error_; }
  DWORD get() const { return handle_; }

 private:
  DWORD handle_ = 0;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace win
