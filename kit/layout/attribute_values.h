#pragma once
#include <cstdint>
#include <string>

#include "kit/layout/edges.h"

namespace kit {

// Values of layout attributes. Lists are comma-separated integers; missing
// numbers count as 0 and anything after the fourth is ignored.
Edges ParseRect(const std::string& text);
Extent ParseSize(const std::string& text);
// A single number means the same width on every side ("bordersize 1").
Edges ParseEdges(const std::string& text);
// "true" (any case) or "1"; everything else is false.
bool ParseBool(const std::string& text);
// Integer with optional sign, stopping at the ends of int's range; false
// when the text is not a number.
bool ParseInt(const std::string& text, int* value);
// "#AARRGGBB", or "#RRGGBB" (opaque). False for anything else.
bool ParseColor(const std::string& text, uint32_t* argb);

}  // namespace kit
