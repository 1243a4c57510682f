#include "ui/exit_confirmation.h"

SmartMessageBox& SmartMessageBox::Instance() {
  static SmartMessageBox instance;
  return instance;
}

LRESULT SmartMessageBox::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Each showing starts on cancel, the button drawn as the primary one: Enter
  // keeps the installer running.
  if (uMsg == WM_SHOWWINDOW && wParam) {
    if (kit::CControlUI* cancel = m_pm.FindControl("btn_cancel")) cancel->SetFocus();
  }
  return AuxiliaryWindow::HandleMessage(uMsg, wParam, lParam);
}

void SmartMessageBox::OnClick(const std::string& controlName) {
  if (controlName == "btn_close") {
    Hide();
    Answer(false);
  } else if (controlName == "btn_ok") {
    Answer(true);
  } else if (controlName == "btn_cancel") {
    Answer(false);
    Hide();
  }
}
