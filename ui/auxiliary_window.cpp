#include "ui/auxiliary_window.h"

void AuxiliaryWindow::Open(ResultCallback callback) {
  if (!GetHWND()) {
    if (!Create(nullptr, windowName_, kInstallerWindowStyle, exStyle_)) return;
    CenterWindow();
  }
  resultCallback_ = std::move(callback);
  ::ShowWindow(GetHWND(), SW_SHOW);
}

LRESULT AuxiliaryWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void AuxiliaryWindow::OnFinalMessage(HWND hWnd) {
  // The object lives on for the process; only the kit's clean-up runs.
  WindowImplBase::OnFinalMessage(hWnd);
}

LRESULT AuxiliaryWindow::ResponseDefaultKeyEvent(WPARAM key) {
  // Escape is answered here so that nothing closes; Enter goes to the focus.
  return key == VK_ESCAPE ? TRUE : FALSE;
}

LRESULT AuxiliaryWindow::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) {
  // Alt+F4 and the system menu's close would destroy the window for good and
  // leave its opener's button disabled: treat them as the window's own cross.
  if ((wParam & 0xFFF0) == SC_CLOSE) {
    handled = true;
    OnClick("btn_close");
    return 0;
  }
  return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, handled);
}

LRESULT AuxiliaryWindow::HandleCustomMessage(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

void AuxiliaryWindow::Notify(kit::TNotifyUI& msg) {
  if (msg.sType == "click" && msg.pSender) OnClick(msg.pSender->GetName());
}

void AuxiliaryWindow::Hide() {
  if (GetHWND()) ::ShowWindow(GetHWND(), SW_HIDE);
}

void AuxiliaryWindow::Answer(bool result) {
  if (resultCallback_) resultCallback_(result);
}
