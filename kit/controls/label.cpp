#include "kit/controls/label.h"

#include "kit/layout/attribute_values.h"
#include "kit/drawing/edges_win.h"
#include "kit/window/paint_manager.h"
#include "kit/drawing/render_text.h"

namespace kit {
namespace {

constexpr uint32_t kDefaultTextColor = 0xFF000000;

// Whether a placed text still stands as it would be placed now (its colour
// is applied at each drawing).
template <typename Placed>
bool SamePlacement(const Placed& placed, const std::wstring& text, const TextFormat& format,
                   const RECT& box) {
  return placed.text == text && placed.format.font == format.font && EqualRect(&placed.box, &box) &&
         placed.format.box.align == format.box.align && placed.format.box.valign == format.box.valign &&
         placed.format.box.wrap == format.box.wrap && placed.format.markup == format.markup;
}

}  // namespace

bool ParseHAlign(const std::string& text, HAlign* align) {
  if (text == "left") *align = HAlign::kLeft;
  else if (text == "center") *align = HAlign::kCenter;
  else if (text == "right") *align = HAlign::kRight;
  else return false;
  return true;
}

bool ParseVAlign(const std::string& text, VAlign* valign) {
  if (text == "top") *valign = VAlign::kTop;
  else if (text == "vcenter" || text == "center") *valign = VAlign::kCenter;
  else if (text == "bottom") *valign = VAlign::kBottom;
  else return false;
  return true;
}

void CLabelUI::SetFont(int id) {
  font_ = id;
  Invalidate();
}

void CLabelUI::SetTextColor(uint32_t argb) {
  textColor_ = argb;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(uint32_t argb) {
  disabledTextColor_ = argb;
  Invalidate();
}

void CLabelUI::SetAlign(HAlign align) {
  align_ = align;
  Invalidate();
}

void CLabelUI::SetVAlign(VAlign valign) {
  valign_ = valign;
  Invalidate();
}

void CLabelUI::SetTextPadding(const RECT& padding) {
  textPadding_ = padding;
  Invalidate();
}

void CLabelUI::SetShowHtml(bool show) {
  showHtml_ = show;
  Invalidate();
}

bool CLabelUI::SetAttribute(const std::string& name, const std::string& value) {
  uint32_t color = 0;
  int number = 0;
  HAlign align;
  VAlign valign;
  if (name == "font") {
    if (ParseInt(value, &number)) SetFont(number);
  } else if (name == "textcolor") {
    if (ParseColor(value, &color)) SetTextColor(color);
  } else if (name == "disabledtextcolor") {
    if (ParseColor(value, &color)) SetDisabledTextColor(color);
  } else if (name == "align") {
    if (ParseHAlign(value, &align)) SetAlign(align);
  } else if (name == "valign") {
    if (ParseVAlign(value, &valign)) SetVAlign(valign);
  } else if (name == "textpadding") {
    SetTextPadding(ToRect(ParseRect(value)));
  } else if (name == "showhtml") {
    SetShowHtml(ParseBool(value));
  } else {
    return CControlUI::SetAttribute(name, value);
  }
  return true;
}

uint32_t CLabelUI::CurrentTextColor() const {
  if (!IsEnabled() && disabledTextColor_ != 0) return disabledTextColor_;
  return textColor_;
}

uint32_t CLabelUI::HighContrastTextColor(const SystemPalette& hc) const {
  return IsEnabled() ? hc.windowText : hc.grayText;
}

void CLabelUI::PaintText(Gdiplus::Graphics& g) {
  std::wstring text = GetTextW();
  if (text.empty()) return;
  TextFormat format;
  format.font = GetManager() ? GetManager()->GetDrawingFont(font_) : CPaintManagerUI::FallbackFont();
  const SystemPalette* hc = HighContrast();
  uint32_t color = hc ? HighContrastTextColor(*hc) : CurrentTextColor();
  format.color = color != 0 ? color : kDefaultTextColor;
  format.box.align = align_;
  format.box.valign = valign_;
  format.box.wrap = WrapsText();
  format.markup = showHtml_;
  const RECT padding = Scaled(Scale(), textPadding_);
  RECT box{rcItem_.left + padding.left, rcItem_.top + padding.top, rcItem_.right - padding.right,
           rcItem_.bottom - padding.bottom};
  if (!placedValid_ || !SamePlacement(placed_, text, format, box)) {
    placed_.block = LayOutTextBox(g, box, text, format);
    placed_.text = std::move(text);
    placed_.format = format;
    placed_.box = box;
    placedValid_ = true;
  }

  Gdiplus::GraphicsState saved = g.Save();
  g.IntersectClip(Gdiplus::Rect(rcItem_.left, rcItem_.top, rcItem_.right - rcItem_.left,
                                rcItem_.bottom - rcItem_.top));
  DrawTextBlock(g, placed_.block, format.color, hc != nullptr);
  g.Restore(saved);
}

}  // namespace kit
