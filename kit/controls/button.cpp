#include "kit/controls/button.h"

#include "kit/drawing/render_rect.h"
#include "kit/layout/attribute_values.h"
#include "kit/window/paint_manager.h"

namespace kit {

void CButtonUI::SetImage(Look look, const std::string& description) {
  hasImage_[look] = ParseImageDescription(description, &images_[look]);
  Invalidate();
}

void CButtonUI::SetNormalImage(const std::string& description) { SetImage(kNormal, description); }
void CButtonUI::SetHotImage(const std::string& description) { SetImage(kHot, description); }
void CButtonUI::SetPushedImage(const std::string& description) { SetImage(kPushed, description); }
void CButtonUI::SetDisabledImage(const std::string& description) { SetImage(kDisabled, description); }

void CButtonUI::SetHotTextColor(uint32_t argb) {
  hotTextColor_ = argb;
  Invalidate();
}

void CButtonUI::SetPushedTextColor(uint32_t argb) {
  pushedTextColor_ = argb;
  Invalidate();
}

bool CButtonUI::SetAttribute(const std::string& name, const std::string& value) {
  uint32_t color = 0;
  if (name == "normalimage") {
    SetNormalImage(value);
  } else if (name == "hotimage") {
    SetHotImage(value);
  } else if (name == "pushedimage") {
    SetPushedImage(value);
  } else if (name == "disabledimage") {
    SetDisabledImage(value);
  } else if (name == "hottextcolor") {
    if (ParseColor(value, &color)) SetHotTextColor(color);
  } else if (name == "pushedtextcolor") {
    if (ParseColor(value, &color)) SetPushedTextColor(color);
  } else {
    return CLabelUI::SetAttribute(name, value);
  }
  return true;
}

bool CButtonUI::Activate() {
  if (!IsEnabled() || !IsShown() || GetManager() == nullptr) return false;
  GetManager()->SendNotify(this, "click");
  return true;
}

bool CButtonUI::HasImages() const {
  for (bool has : hasImage_) {
    if (has) return true;
  }
  return false;
}

CButtonUI::Look CButtonUI::CurrentLook() const {
  if (!IsEnabled()) return kDisabled;
  if (state_ & kStatePushed) return kPushed;
  if ((state_ & kStateHot) && !(state_ & kStateCaptured)) return kHot;
  return kNormal;
}

void CButtonUI::PaintStatusImage(Gdiplus::Graphics& g) {
  if (const SystemPalette* hc = HighContrast()) {
    PaintHighContrast(g, *hc);
    return;
  }
  Look look = CurrentLook();
  if (!hasImage_[look]) look = kNormal;
  if (hasImage_[look]) DrawImage(g, images_[look]);
}

void CButtonUI::PaintHighContrast(Gdiplus::Graphics& g, const SystemPalette& hc) {
  if (!HasImages()) return;
  const Look look = CurrentLook();
  const bool lit = look == kHot || look == kPushed;
  FillFramed(g, rcItem_, lit ? hc.highlight : hc.buttonFace, Scale().Length(kHighContrastEdge),
             look == kDisabled ? hc.grayText : hc.buttonText);
  if (!GetTextW().empty()) return;
  const Look shape = hasImage_[look] ? look : kNormal;
  const uint32_t color = HighContrastTextColor(hc);
  if (hasImage_[shape]) DrawImage(g, images_[shape], 1.0, &color);
}

uint32_t CButtonUI::HighContrastTextColor(const SystemPalette& hc) const {
  const Look look = CurrentLook();
  if (look == kDisabled) return hc.grayText;
  if (!HasImages()) return look == kNormal ? hc.hotLight : hc.highlight;
  return look == kNormal ? hc.buttonText : hc.highlightText;
}

uint32_t CButtonUI::CurrentTextColor() const {
  switch (CurrentLook()) {
    case kHot:
      if (hotTextColor_ != 0) return hotTextColor_;
      break;
    case kPushed:
      if (pushedTextColor_ != 0) return pushedTextColor_;
      break;
    case kDisabled:
      if (GetDisabledTextColor() != 0) return GetDisabledTextColor();
      break;
    default:
      break;
  }
  return GetTextColor();
}

}  // namespace kit
