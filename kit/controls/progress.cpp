#include "kit/controls/progress.h"

#include <algorithm>
#include <string>

#include "kit/drawing/render_rect.h"
#include "kit/layout/attribute_values.h"

namespace kit {

void CProgressUI::SetRange(int minimum, int maximum) {
  min_ = minimum;
  max_ = std::max(minimum, maximum);
  SetValue(value_);
  Invalidate();
}

void CProgressUI::SetValue(int value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  Invalidate();
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
}

void CProgressUI::SetForeImage(const std::string& description) {
  hasForeImage_ = ParseImageDescription(description, &foreImage_);
  Invalidate();
}

bool CProgressUI::SetAttribute(const std::string& name, const std::string& value) {
  int number = 0;
  if (name == "foreimage") {
    SetForeImage(value);
  } else if (name == "min") {
    if (ParseInt(value, &number)) SetRange(number, max_);
  } else if (name == "max") {
    if (ParseInt(value, &number)) SetRange(min_, number);
  } else if (name == "value") {
    if (ParseInt(value, &number)) SetValue(number);
  } else {
    return CLabelUI::SetAttribute(name, value);
  }
  return true;
}

std::wstring CProgressUI::GetAccessibleValue() const {
  const int span = max_ - min_;
  const int percent = span > 0 ? (value_ - min_) * 100 / span : 0;
  return std::to_wstring(percent) + L"%";
}

void CProgressUI::PaintBkColor(Gdiplus::Graphics& g) {
  const SystemPalette* hc = HighContrast();
  if (hc == nullptr) {
    CLabelUI::PaintBkColor(g);
    return;
  }
  // The track in the window colour inside an edge of the text colour, the
  // part done in the highlight colour.
  const long edge = Scale().Length(kHighContrastEdge);
  FillFramed(g, rcItem_, hc->window, edge, hc->windowText);
  if (max_ <= min_ || value_ <= min_) return;
  RECT done{rcItem_.left + edge, rcItem_.top + edge, rcItem_.right - edge, rcItem_.bottom - edge};
  done.right = done.left + static_cast<long>((done.right - done.left) * static_cast<double>(value_ - min_) /
                                             (max_ - min_) + 0.5);
  FillColor(g, done, hc->highlight);
}

void CProgressUI::PaintStatusImage(Gdiplus::Graphics& g) {
  if (HighContrast()) return;
  if (!hasForeImage_ || max_ <= min_ || value_ <= min_) return;
  DrawImage(g, foreImage_, static_cast<double>(value_ - min_) / (max_ - min_));
}

}  // namespace kit
