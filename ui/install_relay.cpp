#include "ui/install_relay.h"

void PostInstallStatus(HWND window, int code) {
  PostMessageA(window, kInstallStatusMessage, static_cast<WPARAM>(code), 0);
}

void PostInstallProgress(HWND window, int value) {
  PostMessageA(window, kInstallProgressMessage, static_cast<WPARAM>(value), 0);
}
