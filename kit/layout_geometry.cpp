#include "kit/layout_geometry.h"

#include <algorithm>

namespace kit {
namespace {

struct AxisParts {
  long fixed;      // fixed size along the axis, 0 when flexible
  long leading;    // padding before, along the axis
  long trailing;   // padding after, along the axis
};

AxisParts Along(FlowAxis axis, const ChildBox& c) {
  if (axis == FlowAxis::kVertical) return {c.fixedHeight, c.padding.top, c.padding.bottom};
  return {c.fixedWidth, c.padding.left, c.padding.right};
}

AxisParts Across(FlowAxis axis, const ChildBox& c) {
  if (axis == FlowAxis::kVertical) return {c.fixedWidth, c.padding.left, c.padding.right};
  return {c.fixedHeight, c.padding.top, c.padding.bottom};
}

long LengthAlong(FlowAxis axis, const RECT& r) {
  return axis == FlowAxis::kVertical ? r.bottom - r.top : r.right - r.left;
}

long LengthAcross(FlowAxis axis, const RECT& r) {
  return axis == FlowAxis::kVertical ? r.right - r.left : r.bottom - r.top;
}

// The room flexible children share, and how many there are.
long SharedRoom(FlowAxis axis, const RECT& inner, const std::vector<ChildBox>& children,
                int* flexible) {
  long used = 0;
  *flexible = 0;
  for (const auto& c : children) {
    AxisParts p = Along(axis, c);
    used += p.leading + p.trailing + p.fixed;
    if (p.fixed <= 0) ++*flexible;
  }
  return std::max(0L, LengthAlong(axis, inner) - used);
}

// Share i of n of `room`, spreading the remainder over the shares.
long Share(long room, int i, int n) { return room * (i + 1) / n - room * i / n; }

}  // namespace

RECT PlaceFloating(const RECT& parent, const ChildBox& child) {
  long width = child.fixedWidth > 0 ? child.fixedWidth : child.pos.right - child.pos.left;
  long height = child.fixedHeight > 0 ? child.fixedHeight : child.pos.bottom - child.pos.top;
  long left = parent.left + child.pos.left;
  long top = parent.top + child.pos.top;
  return RECT{left, top, left + std::max(0L, width), top + std::max(0L, height)};
}

std::vector<RECT> LayoutFlow(FlowAxis axis, const RECT& inner, const std::vector<ChildBox>& children) {
  int flexible = 0;
  long room = SharedRoom(axis, inner, children, &flexible);
  const bool vertical = axis == FlowAxis::kVertical;
  long cursor = vertical ? inner.top : inner.left;
  const long crossStart = vertical ? inner.left : inner.top;
  const long crossLength = LengthAcross(axis, inner);

  std::vector<RECT> out;
  out.reserve(children.size());
  int flexIndex = 0;
  for (const auto& c : children) {
    AxisParts along = Along(axis, c);
    AxisParts across = Across(axis, c);
    long size = along.fixed > 0 ? along.fixed : Share(room, flexIndex++, flexible);
    const long crossRoom = std::max(0L, crossLength - across.leading - across.trailing);
    long crossSize = across.fixed > 0 ? std::min(across.fixed, crossRoom) : crossRoom;
    long start = cursor + along.leading;
    long crossFrom = crossStart + across.leading;
    if (vertical) {
      out.push_back(RECT{crossFrom, start, crossFrom + crossSize, start + size});
    } else {
      out.push_back(RECT{start, crossFrom, start + size, crossFrom + crossSize});
    }
    cursor = start + size + along.trailing;
  }
  return out;
}

long FlowExtent(FlowAxis axis, const RECT& inner, const std::vector<ChildBox>& children) {
  int flexible = 0;
  long room = SharedRoom(axis, inner, children, &flexible);
  long extent = flexible > 0 ? room : 0;
  for (const auto& c : children) {
    AxisParts p = Along(axis, c);
    extent += p.leading + p.trailing + p.fixed;
  }
  return extent;
}

std::vector<RECT> LayoutStacked(const RECT& inner, const std::vector<ChildBox>& children) {
  std::vector<RECT> out;
  out.reserve(children.size());
  for (const auto& c : children) {
    long left = inner.left + c.padding.left;
    long top = inner.top + c.padding.top;
    long right = c.fixedWidth > 0 ? left + c.fixedWidth : std::max(left, inner.right - c.padding.right);
    long bottom =
        c.fixedHeight > 0 ? top + c.fixedHeight : std::max(top, inner.bottom - c.padding.bottom);
    out.push_back(RECT{left, top, right, bottom});
  }
  return out;
}

}  // namespace kit
