/*
 * Resizes from the window's current outer rectangle; if that cannot be read, nothing changes.
 */
#include "ui/window_height.h"

void ChangeWindowHeight(HWND window, int delta) {
  RECT rc;
  if (!GetWindowRect(window, &rc)) return;
  MoveWindow(window, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top + delta, TRUE);
}
