#pragma once
#include <windows.h>

namespace kit {

// The DPI a window is drawn at: its monitor's for a per-monitor aware
// process, the system's otherwise. Systems before Windows 10 1607 have no
// per-window DPI; there it is the screen's.
int WindowDpi(HWND window);

}  // namespace kit
