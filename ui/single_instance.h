#pragma once
#include "win/unique_handle.h"

// One installer at a time in a session: the first start holds a named
// mutex; later starts find it taken.
class SingleInstance {
 public:
  SingleInstance() = default;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process is the first; it then holds the name until it ends.
  bool Acquire();

 private:
  win::UniqueHandle mutex_;
};

// Restores the running installer's main window and brings it to the front.
void BringRunningInstallerToFront();
