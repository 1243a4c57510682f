#pragma once
#include <string>

#include "engine/install_status.h"

// What a run tells the window that started it. The calls arrive on the
// worker thread; receivers hand them to their own thread without waiting.
class InstallObserver {
 public:
  virtual ~InstallObserver() = default;
  virtual void OnInstallProgress(int value, const std::string& text) = 0;
  virtual void OnInstallStatus(InstallStatus status) = 0;
  // The last call of a run, after its end report.
  virtual void OnInstallEnded(InstallOutcome outcome) = 0;
};
