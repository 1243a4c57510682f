#pragma once
#include <windows.h>

#include <string>

namespace kit {

// A native window bound to a C++ object: the window class is registered
// under GetWindowClassName and every message goes to HandleMessage.
class CWindowWnd {
 public:
  CWindowWnd();
  virtual ~CWindowWnd();
  CWindowWnd(const CWindowWnd&) = delete;
  CWindowWnd& operator=(const CWindowWnd&) = delete;

  HWND GetHWND() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Creates the native window (the class is registered on first use).
  // Returns null when the window could not be made.
  HWND Create(HWND parent, const char* name, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
              int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT,
              HMENU menu = nullptr);
  // Shows (SW_SHOW, or SW_SHOWNA without focus) or hides the window.
  void ShowWindow(bool show = true, bool takeFocus = true);
  // Centres on the owner or, without one, on the work area of its monitor.
  void CenterWindow();
  // Posts WM_CLOSE with the result in wParam.
  void Close(UINT result = IDOK);
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  virtual std::string GetWindowClassName() const = 0;
  virtual UINT GetClassStyle() const { return 0; }
  virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // After WM_NCDESTROY: the native window is gone (GetHWND is null).
  virtual void OnFinalMessage(HWND hWnd) {}

 protected:
  HWND m_hWnd = nullptr;

 private:
  bool RegisterWindowClass();
  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};

}  // namespace kit
