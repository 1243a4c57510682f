#pragma once
#include <string>

#include "engine/install_status.h"

// What the progress page does with one installation status code.
struct StatusDisplay {
  bool setsBar = false;
  int bar = 0;
  bool setsText = false;
  std::string text;
  bool opensDownloadGuide = false;
  bool isFailure = false;  // screen readers are alerted to the text
  bool finishes = false;  // stop the pictures, shrink, page 2, title buttons back
};

StatusDisplay StatusDisplayOf(InstallStatus status);

// A percentage as the status label shows it: "37%".
std::string PercentText(int value);
