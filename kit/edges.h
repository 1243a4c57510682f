#pragma once

namespace kit {

// Four values as layouts give them, for rectangles, insets and corners:
// left, top, right, bottom. Free of the platform's types, so the parsers
// that make them build anywhere; kit/edges_win.h turns them into RECTs.
struct Edges {
  long left = 0;
  long top = 0;
  long right = 0;
  long bottom = 0;
};

// A width and a height.
struct Extent {
  long cx = 0;
  long cy = 0;
};

}  // namespace kit
