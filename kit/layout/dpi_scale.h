#pragma once
#include <cstdint>

#include "kit/layout/edges.h"
#include "kit/layout/layout_geometry.h"

namespace kit {

// Layouts are written in the pixels of a 96-DPI display.
constexpr int32_t kLayoutDpi = 96;

// From layout pixels to the pixels of a window at some DPI. Every coordinate
// is scaled on its own and rounded half away from zero, so edges that meet
// in a layout still meet at any scale; at 96 DPI every value stays as it is.
class DpiScale {
 public:
  // DPIs outside what a display reports are brought into this range; none
  // (0 or less) is the layout's.
  static constexpr int32_t kMinDpi = kLayoutDpi / 4;
  static constexpr int32_t kMaxDpi = kLayoutDpi * 10;

  constexpr DpiScale() = default;
  explicit DpiScale(int32_t dpi);

  int32_t dpi() const { return dpi_; }
  bool operator==(const DpiScale& o) const { return dpi_ == o.dpi_; }
  bool operator!=(const DpiScale& o) const { return dpi_ != o.dpi_; }

  int32_t Length(int32_t layoutPixels) const;
  Edges Rect(const Edges& layoutPixels) const;
  Extent Size(const Extent& layoutPixels) const;
  // A child's fixed sizes, position and padding.
  ChildBox Box(const ChildBox& layoutPixels) const;
  // Window pixels back to layout pixels (a distance dragged), rounded.
  int32_t ToLayout(int32_t windowPixels) const;

  // Which drawing of the art suits this scale best: 1 (as laid out) or 2
  // (twice the layout's pixels), the nearer of the two.
  int32_t ArtScale() const;

 private:
  int32_t dpi_ = kLayoutDpi;
};

}  // namespace kit
