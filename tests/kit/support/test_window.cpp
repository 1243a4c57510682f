/*
 * Puts the test window on the screen, lets it handle its first messages, and answers questions
 * about recorded clicks and control positions.
 */
#include "tests/kit/support/test_window.h"

#include "tests/kit/support/message_pump.h"

bool TestWindow::Open(int x, int y, int cx, int cy) {
  const DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
  if (!Create(nullptr, "kit test", style, WS_EX_TOPMOST, x, y, cx, cy)) return false;
  // SWP_NOSIZE makes the two zeros harmless: the window keeps the size it has after Create.
  SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
  ShowWindow(true);
  SetForegroundWindow(m_hWnd);
  UpdateWindow(m_hWnd);
  PumpFor(200);
  return true;
}

int TestWindow::Clicks(const std::string& name) const {
  int n = 0;
  for (const auto& [type, sender] : notes) {
    if (type == "click" && sender == name) ++n;
  }
  return n;
}

POINT TestWindow::CenterOf(const std::string& name) {
  kit::CControlUI* c = m_pm.FindControl(name);
  // An unknown name gives a point far above and to the left of the client area.
  if (c == nullptr) return POINT{-1000, -1000};
  m_pm.UpdateLayout();
  const RECT& r = c->GetPos();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
