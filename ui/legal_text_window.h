/*
 * Gives the two legal documents their windows, which differ only in class name, skin and window
 * name. Both are reached through Instance, since their constructors are private, and they share
 * the base's click handling.
 */
#pragma once
#include "ui/auxiliary_window.h"

// A scrolling legal document: its cross hides it and answers false.
class LegalTextWindow : public AuxiliaryWindow {
 protected:
  using AuxiliaryWindow::AuxiliaryWindow;

 private:
  void OnClick(const std::string& controlName) override {
    if (controlName != "btn_close") return;
    // Hide comes before Answer, so the document is put away before the opener hears of it.
    Hide();
    Answer(false);
  }
};

class eulaTxt : public LegalTextWindow {
 public:
  static eulaTxt& Instance();
  std::string GetWindowClassName() const override { return "EULA_TXT"; }
  std::string GetSkinFile() const override { return "eula.xml"; }

 private:
  eulaTxt() : LegalTextWindow("eulaTxt", WS_EX_PALETTEWINDOW) {}
};

class privacypolicyTxt : public LegalTextWindow {
 public:
  static privacypolicyTxt& Instance();
  std::string GetWindowClassName() const override { return "PRIVACY_POLICY_TXT"; }
  std::string GetSkinFile() const override { return "privacypolicy.xml"; }

 private:
  privacypolicyTxt() : LegalTextWindow("privacypolicyTxt", WS_EX_PALETTEWINDOW) {}
};
