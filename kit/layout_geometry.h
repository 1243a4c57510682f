#pragma once
#include <windows.h>

#include <vector>

namespace kit {

// What a layout needs to know of one child.
struct ChildBox {
  bool floating = false;
  RECT pos = {};        // floating children: left, top, right, bottom in the parent
  long fixedWidth = 0;  // 0: sized by the layout
  long fixedHeight = 0;
  RECT padding = {};    // room left around the child
};

enum class FlowAxis { kVertical, kHorizontal };

// A floating child: at pos.left/top of the parent's rectangle, as large as
// pos says unless its width or height is fixed. It takes no room in a flow.
RECT PlaceFloating(const RECT& parent, const ChildBox& child);

// Flow children one after another along `axis` inside `inner`. Fixed sizes
// are kept; the others share what the fixed sizes and paddings leave (none
// when nothing is left). Across the axis a child keeps its fixed size or
// fills `inner`.
std::vector<RECT> LayoutFlow(FlowAxis axis, const RECT& inner, const std::vector<ChildBox>& children);

// Length the flow children take along `axis` (what a scroll bar scrolls).
long FlowExtent(FlowAxis axis, const RECT& inner, const std::vector<ChildBox>& children);

// Children laid on top of each other, each filling `inner` unless fixed.
std::vector<RECT> LayoutStacked(const RECT& inner, const std::vector<ChildBox>& children);

}  // namespace kit
