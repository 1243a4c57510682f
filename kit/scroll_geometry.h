#pragma once
#include <windows.h>

namespace kit {

// The parts of a vertical scroll bar: the two square buttons (empty when not
// shown), the track between them and the thumb on it.
struct ScrollBarParts {
  RECT button1;
  RECT button2;
  RECT track;
  RECT thumb;
};

// `range` is how far the content scrolls (content minus view), `page` the
// view's length and `pos` the current position (0..range).
ScrollBarParts LayoutScrollBar(const RECT& bar, bool showButton1, bool showButton2, long range,
                               long page, long pos);

// The position after the thumb was dragged by dy pixels from where it stood
// at startPos, clamped to 0..range.
long ScrollPosForDrag(const ScrollBarParts& parts, long range, long startPos, long dy);

}  // namespace kit
