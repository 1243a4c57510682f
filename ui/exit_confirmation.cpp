#include "ui/exit_confirmation.h"

SmartMessageBox& SmartMessageBox::Instance() {
  static SmartMessageBox instance;
  return instance;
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
