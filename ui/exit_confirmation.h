#pragma once
#include "ui/auxiliary_window.h"

// "Do you want to exit setup now?": yes answers true and stays on screen
// (the installer ends), cancel and the cross answer false and hide.
class SmartMessageBox : public AuxiliaryWindow {
 public:
  static SmartMessageBox& Instance();

  std::string GetWindowClassName() const override { return "SMART_MESSAGE_BOX"; }
  std::string GetSkinFile() const override { return "msgBox.xml"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  SmartMessageBox() : AuxiliaryWindow("SmartMessageBox", WS_EX_PALETTEWINDOW) {}
  void OnClick(const std::string& controlName) override;
};
