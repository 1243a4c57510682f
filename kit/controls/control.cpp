#include "kit/controls/control.h"

#include "kit/layout/attribute_list.h"
#include "kit/layout/attribute_values.h"
#include "kit/drawing/edges_win.h"
#include "kit/window/paint_manager.h"
#include "kit/drawing/render_image.h"
#include "kit/drawing/render_rect.h"
#include "kit/drawing/text_encoding.h"

namespace kit {

bool Intersects(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
  if (manager_) manager_->ForgetControl(this);
}

std::string CControlUI::GetText() const { return AnsiFromWide(GetTextW()); }

void CControlUI::SetText(const std::string& text) { SetTextW(WideFromAnsi(text)); }

void CControlUI::SetTextW(const std::wstring& text) {
  if (text_ == text) return;
  text_ = text;
  Invalidate();
  const DWORD event = TextChangeEvent();
  if (event != EVENT_OBJECT_NAMECHANGE || accName_.empty()) NotifyAccessible(event);
}

void CControlUI::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (!visible) state_ = 0;
  NeedUpdate();
  NotifyAccessible(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
}

bool CControlUI::IsShown() const {
  for (const CControlUI* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void CControlUI::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) state_ = 0;
  Invalidate();
  NotifyAccessible(EVENT_OBJECT_STATECHANGE);
}

void CControlUI::SetAccName(const std::wstring& name) {
  if (accName_ == name) return;
  accName_ = name;
  NotifyAccessible(EVENT_OBJECT_NAMECHANGE);
}

void CControlUI::NotifyAccessible(DWORD event) {
  if (manager_) manager_->RaiseAccessibleEvent(event, this);
}

const SystemPalette* CControlUI::HighContrast() { return CPaintManagerUI::HighContrast(); }

void CControlUI::SetBkImage(const std::string& description) {
  bkImage_ = description;
  hasBkImage_ = ParseImageDescription(description, &bkImageParsed_);
  Invalidate();
}

void CControlUI::SetBkColor(uint32_t argb) {
  bkColor_ = argb;
  Invalidate();
}

void CControlUI::SetBorderColor(uint32_t argb) {
  borderColor_ = argb;
  Invalidate();
}

void CControlUI::SetBorderSize(const RECT& widths) {
  borderSize_ = widths;
  Invalidate();
}

void CControlUI::SetPos(const RECT& rc) { rcItem_ = rc; }

void CControlUI::SetFloat(bool floating) {
  float_ = floating;
  NeedUpdate();
}

void CControlUI::SetFloatPos(const RECT& pos) {
  floatPos_ = pos;
  NeedUpdate();
}

void CControlUI::SetFixedWidth(long width) {
  fixedWidth_ = width < 0 ? 0 : width;
  NeedUpdate();
}

void CControlUI::SetFixedHeight(long height) {
  fixedHeight_ = height < 0 ? 0 : height;
  NeedUpdate();
}

void CControlUI::SetPadding(const RECT& padding) {
  padding_ = padding;
  NeedUpdate();
}

bool CControlUI::SetAttribute(const std::string& name, const std::string& value) {
  uint32_t color = 0;
  int number = 0;
  if (name == "name") {
    SetName(value);
  } else if (name == "text") {
    SetTextW(WideFromUtf8(value));
  } else if (name == "pos") {
    SetFloatPos(ToRect(ParseRect(value)));
  } else if (name == "float") {
    SetFloat(ParseBool(value));
  } else if (name == "width") {
    if (ParseInt(value, &number)) SetFixedWidth(number);
  } else if (name == "height") {
    if (ParseInt(value, &number)) SetFixedHeight(number);
  } else if (name == "padding") {
    SetPadding(ToRect(ParseRect(value)));
  } else if (name == "bkcolor") {
    if (ParseColor(value, &color)) SetBkColor(color);
  } else if (name == "bkimage") {
    SetBkImage(value);
  } else if (name == "bordersize") {
    SetBorderSize(ToRect(ParseEdges(value)));
  } else if (name == "bordercolor") {
    if (ParseColor(value, &color)) SetBorderColor(color);
  } else if (name == "visible") {
    SetVisible(ParseBool(value));
  } else if (name == "enabled") {
    SetEnabled(ParseBool(value));
  } else if (name == "mouse") {
    SetMouseEnabled(ParseBool(value));
  } else if (name == "tooltip") {
    SetToolTip(value);
  } else if (name == "accname") {
    SetAccName(WideFromUtf8(value));
  } else if (name == "hcmask") {
    hcMask_ = ParseBool(value);
  } else {
    return false;
  }
  return true;
}

void CControlUI::ApplyAttributeList(const std::string& attributes) {
  AttributeList pairs;
  ParseAttributeList(attributes, &pairs);  // a malformed tail is dropped
  for (const auto& [name, value] : pairs) SetAttribute(name, value);
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
  manager_ = manager;
  parent_ = parent;
}

CControlUI* CControlUI::FindControl(const std::string& name) {
  return name_ == name ? this : nullptr;
}

CControlUI* CControlUI::FindControlAt(POINT pt) {
  if (!visible_ || !mouseEnabled_ || !PtInRect(&rcItem_, pt)) return nullptr;
  return this;
}

void CControlUI::DoPaint(Gdiplus::Graphics& g, const RECT& dirty) {
  if (!Intersects(rcItem_, dirty)) return;
  PaintBkColor(g);
  PaintBkImage(g);
  PaintStatusImage(g);
  PaintText(g);
  PaintBorder(g);
}

void CControlUI::DoEvent(TEventUI& event) {
  unsigned before = state_;
  switch (event.type) {
    case UiEvent::kMouseEnter:
      state_ |= kStateHot;
      break;
    case UiEvent::kMouseLeave:
      state_ &= ~kStateHot;
      break;
    case UiEvent::kButtonDown:
      state_ |= kStateCaptured | kStatePushed;
      break;
    case UiEvent::kMouseMove:
      if (state_ & kStateCaptured) {
        if (PtInRect(&rcItem_, event.pt)) {
          state_ |= kStatePushed;
        } else {
          state_ &= ~kStatePushed;
        }
      }
      break;
    case UiEvent::kButtonUp:
    case UiEvent::kCancelPress:
      state_ &= ~(kStateCaptured | kStatePushed);
      break;
  }
  if (state_ != before && DrawsPointerState()) Invalidate();
}

std::wstring CControlUI::GetAccessibleName() const {
  if (!accName_.empty()) return accName_;
  std::wstring text = GetTextW();
  return text.empty() ? WideFromUtf8(toolTip_) : text;
}

void CControlUI::SetFocus() {
  if (manager_) manager_->SetFocus(this);
}

bool CControlUI::IsFocused() const { return manager_ && manager_->GetFocus() == this; }

void CControlUI::Invalidate() {
  if (manager_) manager_->Invalidate(rcItem_);
}

void CControlUI::NeedUpdate() {
  if (manager_) manager_->NeedUpdate();
}

void CControlUI::PaintBkColor(Gdiplus::Graphics& g) {
  const SystemPalette* hc = HighContrast();
  if (hc && (bkColor_ >> 24) != 0) {
    FillColor(g, rcItem_, hc->window);
    return;
  }
  FillColor(g, rcItem_, bkColor_);
}

void CControlUI::PaintBkImage(Gdiplus::Graphics& g) {
  if (!hasBkImage_) return;
  if (const SystemPalette* hc = HighContrast()) {
    if (hcMask_) DrawImage(g, bkImageParsed_, 1.0, &hc->windowText);
    return;
  }
  DrawImage(g, bkImageParsed_);
}

void CControlUI::PaintBorder(Gdiplus::Graphics& g) {
  if (borderColor_ == 0) return;
  const SystemPalette* hc = HighContrast();
  DrawBorder(g, rcItem_, Scaled(Scale(), borderSize_), hc ? hc->windowText : borderColor_);
}

bool CControlUI::DrawImage(Gdiplus::Graphics& g, const ImageDescription& image, double fraction,
                           const uint32_t* shapeColor) {
  return DrawSkinImage(g, rcItem_, image, Scale(), fraction, shapeColor);
}

DpiScale CControlUI::Scale() const { return manager_ ? manager_->Scale() : DpiScale(); }

}  // namespace kit
