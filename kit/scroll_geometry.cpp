#include "kit/scroll_geometry.h"

#include <algorithm>

namespace kit {
namespace {

long ThumbRoom(const ScrollBarParts& parts) {
  return (parts.track.bottom - parts.track.top) - (parts.thumb.bottom - parts.thumb.top);
}

}  // namespace

ScrollBarParts LayoutScrollBar(const RECT& bar, bool showButton1, bool showButton2, long range,
                               long page, long pos) {
  ScrollBarParts p = {};
  const long width = bar.right - bar.left;
  long top = bar.top, bottom = bar.bottom;
  if (showButton1) {
    p.button1 = RECT{bar.left, top, bar.right, std::min(bottom, top + width)};
    top = p.button1.bottom;
  }
  if (showButton2) {
    p.button2 = RECT{bar.left, std::max(top, bottom - width), bar.right, bottom};
    bottom = p.button2.top;
  }
  p.track = RECT{bar.left, top, bar.right, bottom};
  const long trackLength = bottom - top;
  range = std::max(0L, range);
  page = std::max(0L, page);
  long thumbLength = trackLength;
  if (range > 0 && page + range > 0) {
    const long minimum = std::min(trackLength, std::max(8L, width * 2));
    thumbLength = std::max(minimum, trackLength * page / (page + range));
  }
  long offset = range > 0 ? (trackLength - thumbLength) * std::clamp(pos, 0L, range) / range : 0;
  p.thumb = RECT{bar.left, top + offset, bar.right, top + offset + thumbLength};
  return p;
}

long ScrollPosForDrag(const ScrollBarParts& parts, long range, long startPos, long dy) {
  long room = ThumbRoom(parts);
  if (room <= 0 || range <= 0) return std::clamp(startPos, 0L, std::max(0L, range));
  // Rounded so a drag to the end of the track reaches the end of the range.
  long delta = (dy * range + (dy >= 0 ? room / 2 : -room / 2)) / room;
  return std::clamp(startPos + delta, 0L, range);
}

}  // namespace kit
