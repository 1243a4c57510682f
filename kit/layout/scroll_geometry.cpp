#include "kit/layout/scroll_geometry.h"

#include <algorithm>

#include "kit/layout/wide_coordinates.h"

namespace kit {
namespace {

using Coord = WideCoord;

// The thumb is never shorter than this, nor than twice the bar's width
// (unless the track itself is shorter).
constexpr Coord kMinThumbLength = 8;

Coord ThumbRoom(const ScrollBarParts& parts) {
  return (Coord{parts.track.bottom} - parts.track.top) - (Coord{parts.thumb.bottom} - parts.thumb.top);
}

}  // namespace

ScrollBarParts LayoutScrollBar(const Edges& bar, bool showButton1, bool showButton2, int32_t range,
                               int32_t page, int32_t pos) {
  ScrollBarParts p = {};
  // A bar turned inside out has no width: its buttons are empty, not negative.
  const Coord width = std::max<Coord>(0, Coord{bar.right} - bar.left);
  Coord top = bar.top, bottom = bar.bottom;
  if (showButton1) {
    const Coord end = std::min(bottom, top + width);
    p.button1 = SaturatedEdges(bar.left, top, bar.right, end);
    top = end;
  }
  if (showButton2) {
    const Coord start = std::max(top, bottom - width);
    p.button2 = SaturatedEdges(bar.left, start, bar.right, bottom);
    bottom = start;
  }
  p.track = SaturatedEdges(bar.left, top, bar.right, bottom);
  const Coord trackLength = bottom - top;
  const Coord wideRange = std::max<Coord>(0, range);
  const Coord widePage = std::max<Coord>(0, page);
  Coord thumbLength = trackLength;
  if (wideRange > 0 && widePage + wideRange > 0) {
    const Coord minimum = std::min(trackLength, std::max(kMinThumbLength, width * 2));
    thumbLength = std::max(minimum, trackLength * widePage / (widePage + wideRange));
  }
  const Coord offset =
      wideRange > 0 ? (trackLength - thumbLength) * std::clamp<Coord>(pos, 0, wideRange) / wideRange : 0;
  p.thumb = SaturatedEdges(bar.left, top + offset, bar.right, top + offset + thumbLength);
  return p;
}

int32_t ScrollPosForDrag(const ScrollBarParts& parts, int32_t range, int32_t startPos, int32_t dy) {
  const Coord room = ThumbRoom(parts);
  const Coord wideRange = range;
  if (room <= 0 || wideRange <= 0) {
    return Saturated(std::clamp<Coord>(startPos, 0, std::max<Coord>(0, wideRange)));
  }
  // Rounded so a drag to the end of the track reaches the end of the range.
  const Coord delta = (Coord{dy} * wideRange + (dy >= 0 ? room / 2 : -room / 2)) / room;
  return Saturated(std::clamp<Coord>(Coord{startPos} + delta, 0, wideRange));
}

}  // namespace kit
