#include "kit/controls/vertical_layout.h"

#include <algorithm>

#include "kit/layout/attribute_values.h"
#include "kit/drawing/edges_win.h"
#include "kit/controls/scroll_bar.h"

namespace kit {

void CVerticalLayoutUI::SetSepHeight(long height) {
  sepHeight_ = std::max(0L, height);
  Invalidate();
}

RECT CVerticalLayoutUI::GetSepRect() const {
  const long sepHeight = Scale().Length(sepHeight_);
  if (sepHeight <= 0) return RECT{};
  // The scroll bar keeps its whole column: its down button reaches the edge.
  long right = rcItem_.right;
  const CScrollBarUI* bar = GetVerticalScrollBar();
  if (bar && bar->IsVisible()) right = bar->GetPos().left;
  return RECT{rcItem_.left, std::max(rcItem_.top, rcItem_.bottom - sepHeight), right, rcItem_.bottom};
}

bool CVerticalLayoutUI::SetAttribute(const std::string& name, const std::string& value) {
  int number = 0;
  if (name == "sepheight") {
    if (ParseInt(value, &number)) SetSepHeight(number);
    return true;
  }
  return CContainerUI::SetAttribute(name, value);
}

CControlUI* CVerticalLayoutUI::FindControlAt(POINT pt) {
  if (!IsVisible() || !PtInRect(&rcItem_, pt)) return nullptr;
  RECT band = GetSepRect();
  if (PtInRect(&band, pt)) return this;  // the band is above the children
  return CContainerUI::FindControlAt(pt);
}

void CVerticalLayoutUI::DoEvent(TEventUI& event) {
  RECT band = GetSepRect();
  switch (event.type) {
    case UiEvent::kButtonDown:
      dragging_ = PtInRect(&band, event.pt) != FALSE;
      dragStartY_ = event.pt.y;
      dragStartHeight_ = rcItem_.bottom - rcItem_.top;
      break;
    case UiEvent::kMouseMove:
      if (dragging_) {
        // The fixed height is a layout value; the drag is in window pixels.
        const long height = dragStartHeight_ + event.pt.y - dragStartY_;
        SetFixedHeight(std::max(sepHeight_, static_cast<long>(Scale().ToLayout(height))));
      }
      break;
    case UiEvent::kButtonUp:
    case UiEvent::kCancelPress:
      dragging_ = false;
      break;
    default:
      break;
  }
  CContainerUI::DoEvent(event);
}

bool CVerticalLayoutUI::OnSetCursor(POINT pt) {
  RECT band = GetSepRect();
  if (!dragging_ && !PtInRect(&band, pt)) return false;
  ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZENS)));
  return true;
}

std::vector<RECT> CVerticalLayoutUI::ArrangeChildren(const RECT& inner,
                                                     const std::vector<ChildBox>& boxes) {
  return ToRects(LayoutFlow(FlowAxis::kVertical, FromRect(inner), boxes));
}

long CVerticalLayoutUI::ContentHeight(const RECT& inner, const std::vector<ChildBox>& boxes) {
  return FlowExtent(FlowAxis::kVertical, FromRect(inner), boxes);
}

}  // namespace kit
