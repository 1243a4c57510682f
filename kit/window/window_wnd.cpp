#include "kit/window/window_wnd.h"

#include "kit/window/paint_manager.h"

namespace kit {

CWindowWnd::CWindowWnd() = default;

CWindowWnd::~CWindowWnd() {
  // A window that outlives its object must no longer reach it.
  if (m_hWnd && IsWindow(m_hWnd)) {
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
  }
}

bool CWindowWnd::RegisterWindowClass() {
  std::string name = GetWindowClassName();
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = GetClassStyle();
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = CPaintManagerUI::GetInstance();
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = name.c_str();
  if (RegisterClassExA(&wc) != 0) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND parent, const char* name, DWORD style, DWORD exStyle, int x, int y,
                        int cx, int cy, HMENU menu) {
  if (!RegisterWindowClass()) return nullptr;
  std::string className = GetWindowClassName();
  HWND created = CreateWindowExA(exStyle, className.c_str(), name, style, x, y, cx, cy, parent, menu,
                                 CPaintManagerUI::GetInstance(), this);
  return created ? m_hWnd : nullptr;
}

void CWindowWnd::ShowWindow(bool show, bool takeFocus) {
  if (m_hWnd) ::ShowWindow(m_hWnd, show ? (takeFocus ? SW_SHOW : SW_SHOWNA) : SW_HIDE);
}

void CWindowWnd::CenterWindow() {
  if (!m_hWnd) return;
  RECT window;
  GetWindowRect(m_hWnd, &window);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
  RECT area = info.rcWork;
  RECT around = area;
  if (HWND owner = GetWindow(m_hWnd, GW_OWNER)) GetWindowRect(owner, &around);

  const long width = window.right - window.left;
  const long height = window.bottom - window.top;
  long x = around.left + (around.right - around.left - width) / 2;
  long y = around.top + (around.bottom - around.top - height) / 2;
  // Stay on the work area.
  if (x + width > area.right) x = area.right - width;
  if (y + height > area.bottom) y = area.bottom - height;
  if (x < area.left) x = area.left;
  if (y < area.top) y = area.top;
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::Close(UINT result) {
  if (m_hWnd) ::PostMessageA(m_hWnd, WM_CLOSE, result, 0);
}

LRESULT CWindowWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, msg, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CWindowWnd* self = nullptr;
  if (uMsg == WM_NCCREATE) {
    self = static_cast<CWindowWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->m_hWnd = hWnd;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
  }
  if (self == nullptr) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_NCDESTROY) {
    LRESULT result = self->HandleMessage(uMsg, wParam, lParam);
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    self->OnFinalMessage(hWnd);  // may delete the object
    return result;
  }
  // The object may be gone when this returns: nothing may follow.
  return self->HandleMessage(uMsg, wParam, lParam);
}

}  // namespace kit
