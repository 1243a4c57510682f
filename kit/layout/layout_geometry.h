#pragma once
#include <cstdint>
#include <vector>

#include "kit/layout/edges.h"

namespace kit {

// What a layout needs to know of one child.
struct ChildBox {
  bool floating = false;
  Edges pos;               // floating children: left, top, right, bottom in the parent
  int32_t fixedWidth = 0;  // 0: sized by the layout
  int32_t fixedHeight = 0;
  Edges padding;           // room left around the child
};

enum class FlowAxis { kVertical, kHorizontal };

// A floating child: at pos.left/top of the parent's rectangle, as large as
// pos says unless its width or height is fixed. It takes no room in a flow.
Edges PlaceFloating(const Edges& parent, const ChildBox& child);

// Flow children one after another along `axis` inside `inner` (the
// container's rectangle less its inset). The rule:
// - along the axis, a child with a size keeps it; children without one share
//   what the sizes and paddings leave (nothing when nothing is left);
// - across the axis, a child with a size keeps it, but never more than the
//   inset leaves (a 35-pixel button in a 30-pixel row is 30 high, drawn
//   whole instead of cut); a child without one takes the inset.
// Paddings are room around a child on both axes.
std::vector<Edges> LayoutFlow(FlowAxis axis, const Edges& inner, const std::vector<ChildBox>& children);

// Length the flow children take along `axis` (what a scroll bar scrolls).
int32_t FlowExtent(FlowAxis axis, const Edges& inner, const std::vector<ChildBox>& children);

// Children laid on top of each other, each filling `inner` unless fixed.
std::vector<Edges> LayoutStacked(const Edges& inner, const std::vector<ChildBox>& children);

}  // namespace kit
