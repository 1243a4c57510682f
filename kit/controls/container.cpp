#include "kit/controls/container.h"

#include <algorithm>

#include "kit/layout/attribute_values.h"
#include "kit/drawing/edges_win.h"
#include "kit/window/paint_manager.h"
#include "kit/controls/scroll_bar.h"
#include "kit/controls/tab_layout.h"

namespace kit {
namespace {

// A wheel notch scrolls this many layout pixels.
constexpr long kWheelStep = 3 * CScrollBarUI::kLineStep;

RECT Deflated(const RECT& r, const RECT& by) {
  return RECT{r.left + by.left, r.top + by.top, std::max(r.left + by.left, r.right - by.right),
              std::max(r.top + by.top, r.bottom - by.bottom)};
}

}  // namespace

ChildBox BoxOf(const CControlUI& control) {
  ChildBox box;
  box.floating = control.IsFloat();
  box.pos = FromRect(control.GetFloatPos());
  box.fixedWidth = control.GetFixedWidth();
  box.fixedHeight = control.GetFixedHeight();
  box.padding = FromRect(control.GetPadding());
  return control.Scale().Box(box);
}

CContainerUI::CContainerUI() = default;
CContainerUI::~CContainerUI() = default;

bool CContainerUI::Add(CControlUI* control) {
  if (control == nullptr) return false;
  items_.emplace_back(control);
  control->SetManager(GetManager(), this);
  OnChildAdded(control, GetCount() - 1);
  NeedUpdate();
  return true;
}

CControlUI* CContainerUI::GetItemAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void CContainerUI::SetInset(const RECT& inset) {
  inset_ = inset;
  NeedUpdate();
}

void CContainerUI::EnableScrollBar(bool vertical) {
  if (vertical == (vscroll_ != nullptr)) return;
  if (!vertical) {
    vscroll_.reset();
    scrollPos_ = scrollRange_ = 0;
  } else {
    vscroll_ = std::make_unique<CScrollBarUI>();
    vscroll_->SetOwner(this);
    vscroll_->SetManager(GetManager(), this);
    if (GetManager()) {
      if (const std::string* defaults = GetManager()->GetDefaultAttributeList(vscroll_->GetClass())) {
        vscroll_->ApplyAttributeList(*defaults);
      }
    }
  }
  NeedUpdate();
}

void CContainerUI::SetScrollPos(long pos) {
  pos = std::clamp(pos, 0L, scrollRange_);
  if (pos == scrollPos_) return;
  scrollPos_ = pos;
  SetPos(rcItem_);  // children move now, so hit tests agree with what is drawn next
  NeedUpdate();
}

std::vector<RECT> CContainerUI::ArrangeChildren(const RECT& inner,
                                                const std::vector<ChildBox>& boxes) {
  return ToRects(LayoutStacked(FromRect(inner), boxes));
}

long CContainerUI::ContentHeight(const RECT& inner, const std::vector<ChildBox>& boxes) {
  long height = inner.bottom - inner.top;
  for (const auto& b : boxes) {
    if (b.fixedHeight > 0) height = std::max<long>(height, b.padding.top + b.fixedHeight + b.padding.bottom);
  }
  return height;
}

void CContainerUI::SetPos(const RECT& rc) {
  CControlUI::SetPos(rc);
  RECT inner = Deflated(rc, Scaled(Scale(), inset_));

  std::vector<CControlUI*> flow;
  std::vector<ChildBox> boxes;
  for (auto& item : items_) {
    if (item->IsVisible() && !item->IsFloat()) {
      flow.push_back(item.get());
      boxes.push_back(BoxOf(*item));
    }
  }

  // Only a scrolling container lays its children out taller than itself.
  const long view = inner.bottom - inner.top;
  long content = vscroll_ ? ContentHeight(inner, boxes) : view;
  if (vscroll_ && content > view) {
    long barWidth = std::min(vscroll_->GetBarWidth(), inner.right - inner.left);
    inner.right -= barWidth;
    content = ContentHeight(inner, boxes);
    scrollRange_ = std::max(0L, content - view);
    scrollPos_ = std::clamp(scrollPos_, 0L, scrollRange_);
    vscroll_->SetVisible(true);
    vscroll_->SetPos(RECT{inner.right, inner.top, inner.right + barWidth, inner.bottom});
    vscroll_->SetScrollState(scrollRange_, view, scrollPos_);
  } else {
    scrollRange_ = scrollPos_ = 0;
    if (vscroll_) vscroll_->SetVisible(false);
  }
  contentRect_ = inner;

  // Children are laid out in the whole content, shifted up by the scroll.
  RECT content_box{inner.left, inner.top - scrollPos_, inner.right,
                   inner.top - scrollPos_ + std::max(view, content)};
  std::vector<RECT> rects = ArrangeChildren(content_box, boxes);
  flowOverflows_ = false;
  for (size_t i = 0; i < flow.size(); ++i) {
    flow[i]->SetPos(rects[i]);
    const RECT& r = rects[i];
    flowOverflows_ = flowOverflows_ || r.left < inner.left || r.top < inner.top ||
                     r.right > inner.right || r.bottom > inner.bottom;
  }
  for (auto& item : items_) {
    if (item->IsVisible() && item->IsFloat()) item->SetPos(ToRect(PlaceFloating(FromRect(rc), BoxOf(*item))));
  }
}

bool CContainerUI::SetAttribute(const std::string& name, const std::string& value) {
  if (name == "inset") {
    SetInset(ToRect(ParseRect(value)));
  } else if (name == "vscrollbar") {
    EnableScrollBar(ParseBool(value));
  } else {
    return CControlUI::SetAttribute(name, value);
  }
  return true;
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
  CControlUI::SetManager(manager, parent);
  for (auto& item : items_) item->SetManager(manager, this);
  if (vscroll_) vscroll_->SetManager(manager, this);
}

CControlUI* CContainerUI::FindControl(const std::string& name) {
  if (name_ == name) return this;
  for (auto& item : items_) {
    if (CControlUI* found = item->FindControl(name)) return found;
  }
  return nullptr;
}

CControlUI* CContainerUI::FindChildAt(POINT pt) {
  if (vscroll_ && vscroll_->IsVisible()) {
    if (CControlUI* hit = vscroll_->FindControlAt(pt)) return hit;
  }
  // Floating children are drawn above the flow; later ones above earlier ones.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!(*it)->IsFloat()) continue;
    if (CControlUI* hit = (*it)->FindControlAt(pt)) return hit;
  }
  if (!PtInRect(&contentRect_, pt)) return nullptr;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if ((*it)->IsFloat()) continue;
    if (CControlUI* hit = (*it)->FindControlAt(pt)) return hit;
  }
  return nullptr;
}

CControlUI* CContainerUI::FindControlAt(POINT pt) {
  if (!IsVisible() || !PtInRect(&rcItem_, pt)) return nullptr;
  if (CControlUI* hit = FindChildAt(pt)) return hit;
  return IsMouseEnabled() ? this : nullptr;
}

void CContainerUI::DoPaint(Gdiplus::Graphics& g, const RECT& dirty) {
  if (!Intersects(rcItem_, dirty)) return;
  CControlUI::DoPaint(g, dirty);

  // Flow children are clipped to the inset (they never cover the border);
  // floating ones, placed in the whole rectangle, to the rectangle.
  Gdiplus::GraphicsState saved = g.Save();
  g.IntersectClip(Gdiplus::Rect(rcItem_.left, rcItem_.top, rcItem_.right - rcItem_.left,
                                rcItem_.bottom - rcItem_.top));
  Gdiplus::GraphicsState outer = g.Save();
  if (flowOverflows_) {  // a clip costs a little on every paint: only where it cuts
    g.IntersectClip(Gdiplus::Rect(contentRect_.left, contentRect_.top,
                                  contentRect_.right - contentRect_.left,
                                  contentRect_.bottom - contentRect_.top));
  }
  for (auto& item : items_) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    item->DoPaint(g, dirty);
  }
  g.Restore(outer);
  for (auto& item : items_) {
    if (item->IsVisible() && item->IsFloat()) item->DoPaint(g, dirty);
  }
  if (vscroll_ && vscroll_->IsVisible()) vscroll_->DoPaint(g, dirty);
  g.Restore(saved);
}

ControlRole CContainerUI::GetRole() const {
  if (GetAccName().empty()) return ControlRole::kNone;
  return dynamic_cast<const CTabLayoutUI*>(GetParent()) ? ControlRole::kPage : ControlRole::kGrouping;
}

bool CContainerUI::OnWheel(int delta, POINT pt) {
  if (scrollRange_ <= 0) return false;
  SetScrollPos(scrollPos_ - Scale().Length(kWheelStep) * delta / WHEEL_DELTA);
  return true;
}

}  // namespace kit
