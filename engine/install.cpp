#include "engine/install.h"

Install& Install::Instance() {
  // Function-local static: created once, thread-safely, destroyed at exit.
  static Install instance;
  return instance;
}

int DisplayedDownloadPercent(int percent) {
  return static_cast<int>(percent * 0.8 + 5.0);
}

void Install::OnDownloadProgress(int percent) {
  progressCallback(DisplayedDownloadPercent(percent), std::string());
}
