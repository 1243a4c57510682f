/*
 * Copies the platform-free values into Windows structures field by field, without scaling.
 */
#pragma once
#include <windows.h>

#include "kit/edges.h"

namespace kit {

inline RECT ToRect(const Edges& e) { return RECT{e.left, e.top, e.right, e.bottom}; }
inline SIZE ToSize(const Extent& e) { return SIZE{e.cx, e.cy}; }

}  // namespace kit
