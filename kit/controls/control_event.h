#pragma once
#include <windows.h>

namespace kit {

// Mouse events the window hands to a control (points in client pixels).
enum class UiEvent {
  kMouseEnter,   // the pointer came over the control
  kMouseLeave,   // and left it
  kMouseMove,    // over the hot control, or anywhere while it holds the press
  kButtonDown,   // left button pressed on the control
  kButtonUp,     // left button released after a press on the control
  kCancelPress,  // the press ended without a release (capture lost)
};

struct TEventUI {
  UiEvent type;
  POINT pt;
};

}  // namespace kit
