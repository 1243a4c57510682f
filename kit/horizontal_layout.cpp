/*
 * Passes the children's boxes to the shared flow routine, fixing only the axis.
 */
#include "kit/horizontal_layout.h"

namespace kit {

std::vector<RECT> CHorizontalLayoutUI::ArrangeChildren(const RECT& inner,
                                                       const std::vector<ChildBox>& boxes) {
  return LayoutFlow(FlowAxis::kHorizontal, inner, boxes);
}

}  // namespace kit
