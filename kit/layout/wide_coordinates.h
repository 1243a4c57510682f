#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "kit/layout/edges.h"

namespace kit {

// The geometry computes in 64 bits, where sums and products of 32-bit
// coordinates cannot overflow whatever a layout says, and stores its results
// at the nearest end of the 32-bit range.
using WideCoord = int64_t;

constexpr int32_t Saturated(WideCoord v) {
  return static_cast<int32_t>(std::clamp<WideCoord>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

constexpr Edges SaturatedEdges(WideCoord left, WideCoord top, WideCoord right, WideCoord bottom) {
  return Edges{Saturated(left), Saturated(top), Saturated(right), Saturated(bottom)};
}

}  // namespace kit
