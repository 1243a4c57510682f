#pragma once
#include <string>

// What the installation thread needs of the window that started it. The
// calls arrive on the worker thread; receivers hand them to their own thread.
class InstallObserver {
 public:
  virtual ~InstallObserver() = default;
  virtual void SetProductFolder(const std::string& productFolder) = 0;
  virtual void OnInstallProgress(int value, const std::string& text) = 0;
  virtual void OnInstallStatus(int code) = 0;
};
