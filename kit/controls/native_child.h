#pragma once
#include <windows.h>

namespace kit {

// A control that hosts a native child window. The window's paint manager
// keeps the native window in step with the layout and asks it for colours.
class NativeChild {
 public:
  virtual HWND NativeWindow() const = 0;
  // Creates the native window when needed, then matches its position,
  // visibility, enabled state and font to the control.
  virtual void SyncNativeWindow() = 0;
  // Answer to WM_CTLCOLOREDIT/WM_CTLCOLORSTATIC for the native window.
  virtual HBRUSH NativeColors(HDC dc) = 0;

 protected:
  ~NativeChild() = default;
};

}  // namespace kit
