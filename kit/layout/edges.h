#pragma once
#include <cstdint>

namespace kit {

// Four values as layouts give them, for rectangles, insets and corners:
// left, top, right, bottom, in pixels. Free of the platform's types, so the
// parsers and the geometry that use them build anywhere; 32 bits wide as
// the platform's own, so they compute alike everywhere. kit/drawing/edges_win.h
// converts them to and from RECTs.
struct Edges {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// A width and a height.
struct Extent {
  int32_t cx = 0;
  int32_t cy = 0;
};

}  // namespace kit
