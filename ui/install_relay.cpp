/*
 * Packs each value into the wParam of its own posted message; the window has to cast it back to
 * the same type on arrival.
 */
#include "ui/install_relay.h"

void PostInstallStatus(HWND window, InstallStatus status) {
  PostMessageA(window, kInstallStatusMessage, static_cast<WPARAM>(static_cast<int>(status)), 0);
}

void PostInstallProgress(HWND window, int value) {
  PostMessageA(window, kInstallProgressMessage, static_cast<WPARAM>(value), 0);
}

void PostInstallEnded(HWND window, InstallOutcome outcome) {
  PostMessageA(window, kInstallEndedMessage, static_cast<WPARAM>(outcome), 0);
}
