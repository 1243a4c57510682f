#include "kit/layout/dpi_scale.h"

#include <algorithm>

#include "kit/layout/wide_coordinates.h"

namespace kit {
namespace {

// v * num / den, rounded half away from zero, as MulDiv does.
WideCoord ScaledRounded(WideCoord v, WideCoord num, WideCoord den) {
  const WideCoord product = v * num;
  const WideCoord half = den / 2;
  return product >= 0 ? (product + half) / den : -((-product + half) / den);
}

// The scale at which the double-resolution art is nearer than the plain one.
constexpr int32_t kDoubleArtFromDpi = kLayoutDpi * 3 / 2;

}  // namespace

DpiScale::DpiScale(int32_t dpi) : dpi_(dpi <= 0 ? kLayoutDpi : std::clamp(dpi, kMinDpi, kMaxDpi)) {}

int32_t DpiScale::Length(int32_t layoutPixels) const {
  return Saturated(ScaledRounded(layoutPixels, dpi_, kLayoutDpi));
}

Edges DpiScale::Rect(const Edges& e) const {
  return Edges{Length(e.left), Length(e.top), Length(e.right), Length(e.bottom)};
}

Extent DpiScale::Size(const Extent& e) const { return Extent{Length(e.cx), Length(e.cy)}; }

ChildBox DpiScale::Box(const ChildBox& b) const {
  ChildBox out = b;
  out.pos = Rect(b.pos);
  out.fixedWidth = Length(b.fixedWidth);
  out.fixedHeight = Length(b.fixedHeight);
  out.padding = Rect(b.padding);
  return out;
}

int32_t DpiScale::ToLayout(int32_t windowPixels) const {
  return Saturated(ScaledRounded(windowPixels, kLayoutDpi, dpi_));
}

int32_t DpiScale::ArtScale() const { return dpi_ >= kDoubleArtFromDpi ? 2 : 1; }

}  // namespace kit
