#include "kit/controls/horizontal_layout.h"

#include "kit/drawing/edges_win.h"

namespace kit {

std::vector<RECT> CHorizontalLayoutUI::ArrangeChildren(const RECT& inner,
                                                       const std::vector<ChildBox>& boxes) {
  return ToRects(LayoutFlow(FlowAxis::kHorizontal, FromRect(inner), boxes));
}

}  // namespace kit
