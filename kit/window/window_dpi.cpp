#include "kit/window/window_dpi.h"

#include "kit/layout/dpi_scale.h"
#include "win/window_dc.h"

namespace kit {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Looked up by name: user32 of Windows 7 and 8 lacks the function.
GetDpiForWindowFn DpiForWindowFunction() {
  static const GetDpiForWindowFn function = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  return function;
}

}  // namespace

int WindowDpi(HWND window) {
  if (GetDpiForWindowFn dpiForWindow = DpiForWindowFunction()) {
    if (window != nullptr) {
      const UINT dpi = dpiForWindow(window);
      if (dpi != 0) return static_cast<int>(dpi);
    }
  }
  win::WindowDc screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : kLayoutDpi;
}

}  // namespace kit
