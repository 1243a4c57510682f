#include "tests/kit/support/message_pump.h"

#include "kit/window/paint_manager.h"

namespace {

void PumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!kit::CPaintManagerUI::TranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace

void PumpFor(DWORD milliseconds) {
  DWORD start = GetTickCount();
  // The unsigned subtraction keeps the elapsed time right when GetTickCount wraps to 0.
  while (GetTickCount() - start < milliseconds) {
    PumpPending();
    Sleep(5);
  }
  PumpPending();
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start >= timeoutMs) return false;
    PumpPending();
    Sleep(5);
  }
  return true;
}
