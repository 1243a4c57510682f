#pragma once
#include <windows.h>

#include <vector>

#include "kit/layout/dpi_scale.h"
#include "kit/layout/edges.h"

namespace kit {

// LONG and int32_t are both 32 bits wide on Windows: these convert without loss.
inline RECT ToRect(const Edges& e) { return RECT{e.left, e.top, e.right, e.bottom}; }
inline SIZE ToSize(const Extent& e) { return SIZE{e.cx, e.cy}; }
inline Edges FromRect(const RECT& r) {
  return Edges{static_cast<int32_t>(r.left), static_cast<int32_t>(r.top), static_cast<int32_t>(r.right),
               static_cast<int32_t>(r.bottom)};
}
inline Extent FromSize(const SIZE& s) { return Extent{static_cast<int32_t>(s.cx), static_cast<int32_t>(s.cy)}; }
// Layout pixels (insets, paddings, border widths, frame areas) in the pixels
// of a window at `scale`.
inline RECT Scaled(const DpiScale& scale, const RECT& layoutPixels) {
  return ToRect(scale.Rect(FromRect(layoutPixels)));
}
inline std::vector<RECT> ToRects(const std::vector<Edges>& all) {
  std::vector<RECT> out;
  out.reserve(all.size());
  for (const Edges& e : all) out.push_back(ToRect(e));
  return out;
}

}  // namespace kit
