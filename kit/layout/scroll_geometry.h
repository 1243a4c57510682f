#pragma once
#include <cstdint>

#include "kit/layout/edges.h"

namespace kit {

// The parts of a vertical scroll bar: the two square buttons (empty when not
// shown), the track between them and the thumb on it.
struct ScrollBarParts {
  Edges button1;
  Edges button2;
  Edges track;
  Edges thumb;
};

// `range` is how far the content scrolls (content minus view), `page` the
// view's length and `pos` the current position (0..range).
ScrollBarParts LayoutScrollBar(const Edges& bar, bool showButton1, bool showButton2, int32_t range,
                               int32_t page, int32_t pos);

// The position after the thumb was dragged by dy pixels from where it stood
// at startPos, clamped to 0..range.
int32_t ScrollPosForDrag(const ScrollBarParts& parts, int32_t range, int32_t startPos, int32_t dy);

}  // namespace kit
