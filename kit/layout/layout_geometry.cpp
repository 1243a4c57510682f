/*
 * Turns the sizes and paddings of child boxes into rectangles for floating, flowing and stacked
 * children. One flow routine serves both directions: small helpers map the axis to widths or
 * heights, and the rest works along and across it. A flow takes two passes, the first totalling
 * what is spoken for and counting flexible children, the second moving a cursor from child to
 * child. No state is kept between calls, and sums stay in 64 bits until a rectangle or length is
 * stored.
 */
#include "kit/layout/layout_geometry.h"

#include <algorithm>

#include "kit/layout/wide_coordinates.h"

namespace kit {
namespace {

using Coord = WideCoord;

struct AxisParts {
  Coord fixed;     // fixed size along the axis, 0 when flexible
  Coord leading;   // padding before, along the axis
  Coord trailing;  // padding after, along the axis
};

AxisParts Along(FlowAxis axis, const ChildBox& c) {
  if (axis == FlowAxis::kVertical) return {c.fixedHeight, c.padding.top, c.padding.bottom};
  return {c.fixedWidth, c.padding.left, c.padding.right};
}

AxisParts Across(FlowAxis axis, const ChildBox& c) {
  if (axis == FlowAxis::kVertical) return {c.fixedWidth, c.padding.left, c.padding.right};
  return {c.fixedHeight, c.padding.top, c.padding.bottom};
}

Coord LengthAlong(FlowAxis axis, const Edges& r) {
  return axis == FlowAxis::kVertical ? Coord{r.bottom} - r.top : Coord{r.right} - r.left;
}

Coord LengthAcross(FlowAxis axis, const Edges& r) {
  return axis == FlowAxis::kVertical ? Coord{r.right} - r.left : Coord{r.bottom} - r.top;
}

// The room flexible children share, and how many there are.
Coord SharedRoom(FlowAxis axis, const Edges& inner, const std::vector<ChildBox>& children,
                 Coord* flexible) {
  Coord used = 0;
  *flexible = 0;
  for (const auto& c : children) {
    AxisParts p = Along(axis, c);
    used += p.leading + p.trailing + p.fixed;
    // Must stay the opposite of the fixed > 0 test in LayoutFlow: this count is the divisor there.
    if (p.fixed <= 0) ++*flexible;
  }
  // When sizes and paddings exceed the container, flexible children get 0 and the flow runs past
  // the end of inner.
  return std::max<Coord>(0, LengthAlong(axis, inner) - used);
}

// Share i of n of `room`, spreading the remainder over the shares.
Coord Share(Coord room, Coord i, Coord n) { return room * (i + 1) / n - room * i / n; }

}  // namespace

Edges PlaceFloating(const Edges& parent, const ChildBox& child) {
  Coord width = child.fixedWidth > 0 ? child.fixedWidth : Coord{child.pos.right} - child.pos.left;
  Coord height = child.fixedHeight > 0 ? child.fixedHeight : Coord{child.pos.bottom} - child.pos.top;
  Coord left = Coord{parent.left} + child.pos.left;
  Coord top = Coord{parent.top} + child.pos.top;
  // A negative size becomes 0, so right never ends up before left, nor bottom before top.
  return SaturatedEdges(left, top, left + std::max<Coord>(0, width), top + std::max<Coord>(0, height));
}

std::vector<Edges> LayoutFlow(FlowAxis axis, const Edges& inner, const std::vector<ChildBox>& children) {
  Coord flexible = 0;
  Coord room = SharedRoom(axis, inner, children, &flexible);
  const bool vertical = axis == FlowAxis::kVertical;
  Coord cursor = vertical ? inner.top : inner.left;
  const Coord crossStart = vertical ? inner.left : inner.top;
  const Coord crossLength = LengthAcross(axis, inner);

  std::vector<Edges> out;
  out.reserve(children.size());
  Coord flexIndex = 0;
  for (const auto& c : children) {
    AxisParts along = Along(axis, c);
    AxisParts across = Across(axis, c);
    // Shares are differences of running totals, so they add up to room exactly: 10 pixels over 3
    // children give 3, 3 and 4. With no flexible child, Share is not reached and nothing is
    // divided by 0.
    Coord size = along.fixed > 0 ? along.fixed : Share(room, flexIndex++, flexible);
    const Coord crossRoom = std::max<Coord>(0, crossLength - across.leading - across.trailing);
    Coord crossSize = across.fixed > 0 ? std::min(across.fixed, crossRoom) : crossRoom;
    Coord start = cursor + along.leading;
    Coord crossFrom = crossStart + across.leading;
    if (vertical) {
      out.push_back(SaturatedEdges(crossFrom, start, crossFrom + crossSize, start + size));
    } else {
      out.push_back(SaturatedEdges(start, crossFrom, start + size, crossFrom + crossSize));
    }
    // Paddings of neighbours add up, they do not collapse: 4 after one child and 6 before the next
    // leave 10 between them.
    cursor = start + size + along.trailing;
  }
  return out;
}

int32_t FlowExtent(FlowAxis axis, const Edges& inner, const std::vector<ChildBox>& children) {
  Coord flexible = 0;
  Coord room = SharedRoom(axis, inner, children, &flexible);
  // Room left over counts only if flexible children fill it. Fixed children of 20 and 30 in a
  // container of 100 have an extent of 50; one flexible child more makes it 100.
  Coord extent = flexible > 0 ? room : 0;
  for (const auto& c : children) {
    AxisParts p = Along(axis, c);
    extent += p.leading + p.trailing + p.fixed;
  }
  return Saturated(extent);
}

std::vector<Edges> LayoutStacked(const Edges& inner, const std::vector<ChildBox>& children) {
  std::vector<Edges> out;
  out.reserve(children.size());
  for (const auto& c : children) {
    Coord left = Coord{inner.left} + c.padding.left;
    Coord top = Coord{inner.top} + c.padding.top;
    // A fixed size is kept even where it passes the edge of inner; otherwise paddings wider than
    // inner leave an empty box at left.
    Coord right = c.fixedWidth > 0 ? left + c.fixedWidth : std::max(left, Coord{inner.right} - c.padding.right);
    Coord bottom =
        c.fixedHeight > 0 ? top + c.fixedHeight : std::max(top, Coord{inner.bottom} - c.padding.bottom);
    out.push_back(SaturatedEdges(left, top, right, bottom));
  }
  return out;
}

}  // namespace kit
