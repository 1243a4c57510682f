#pragma once
#include <windows.h>

namespace kit {

// Sees a window's messages in the message loop before they are translated
// and dispatched; setting handled stops them there.
class IMessageFilterUI {
 public:
  virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) = 0;

 protected:
  ~IMessageFilterUI() = default;
};

}  // namespace kit
