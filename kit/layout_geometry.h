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

// Flow children one after another along `axis` inside `inner` (the
// container's rectangle less its inset). The rule:
// - along the axis, a child with a size keeps it; children without one share
//   what the sizes and paddings leave (nothing when nothing is left);
// - across the axis, a child with a size keeps it, but never more than the
//   inset leaves (a 35-pixel button in a 30-pixel row is 30 high, drawn
//   whole instead of cut); a child without one takes the inset.
// Paddings are room around a child on both axes.
std::vector<RECT> LayoutFlow(FlowAxis axis, const RECT& inner, const std::vector<ChildBox>& children);

// Length the flow children take along `axis` (what a scroll bar scrolls).
long FlowExtent(FlowAxis axis, const RECT& inner, const std::vector<ChildBox>& children);

// Children laid on top of each other, each filling `inner` unless fixed.
std::vector<RECT> LayoutStacked(const RECT& inner, const std::vector<ChildBox>& children);

}  // namespace kit
