#pragma once
#include <windows.h>

#include <string>

namespace kit {

class CControlUI;

// A user action reported by a control: its type ("click", "tabselect") and
// the control that sent it.
struct TNotifyUI {
  std::string sType;
  CControlUI* pSender = nullptr;
  DWORD dwTimestamp = 0;
  POINT ptMouse = {};
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class INotifyUI {
 public:
  virtual void Notify(TNotifyUI& msg) = 0;

 protected:
  ~INotifyUI() = default;
};

}  // namespace kit
