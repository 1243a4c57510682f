#pragma once
#include "ui/auxiliary_window.h"

// Tells that the chosen folder cannot take the installation; any of its
// buttons hides it.
class PathMessageBox : public AuxiliaryWindow {
 public:
  static PathMessageBox& Instance();

  std::string GetWindowClassName() const override { return "PATH_MESSAGE_BOX"; }
  std::string GetSkinFile() const override { return "pathmsgbox.xml"; }

 private:
  PathMessageBox() : AuxiliaryWindow("PathMessageBox", WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW) {}
  void OnClick(const std::string&) override { Hide(); }
};
