/*
 * Pumps the thread's messages until WM_QUIT, offering each to the window's manager before normal
 * dispatch.
 */
#include "kit/window/paint_manager.h"

namespace kit {

int CPaintManagerUI::MessageLoop() {
  MSG msg = {};
  // GetMessage returns -1 on failure, which ends the loop too.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!CPaintManagerUI::TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace kit
