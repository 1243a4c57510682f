#include "ui/single_instance.h"

#include <windows.h>

namespace {
// In the session's namespace: another user's installer is no concern of ours.
const char kInstanceMutexName[] = "Local\\CorvantaTransferSetup.Instance";
const char kMainWindowClass[] = "CorvantaInstallGui";
}  // namespace

bool SingleInstance::Acquire() {
  mutex_.reset(CreateMutexA(nullptr, FALSE, kInstanceMutexName));
  // Without a mutex there is nothing to go by: let this start run.
  return !mutex_ || GetLastError() != ERROR_ALREADY_EXISTS;
}

void BringRunningInstallerToFront() {
  HWND window = FindWindowA(kMainWindowClass, nullptr);
  if (!window) return;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}
