#pragma once
#include "kit/controls/control.h"
#include "kit/drawing/render_text.h"
#include "kit/layout/text_layout.h"

namespace kit {

// A control that shows its text: font by id, colour, alignment and padding.
// One line unless a derived class wraps; with showhtml the text may carry
// inline markup.
class CLabelUI : public CControlUI {
 public:
  std::string GetClass() const override { return "Label"; }

  int GetFont() const { return font_; }
  void SetFont(int id);
  uint32_t GetTextColor() const { return textColor_; }
  void SetTextColor(uint32_t argb);
  uint32_t GetDisabledTextColor() const { return disabledTextColor_; }
  void SetDisabledTextColor(uint32_t argb);
  HAlign GetAlign() const { return align_; }
  void SetAlign(HAlign align);
  VAlign GetVAlign() const { return valign_; }
  void SetVAlign(VAlign valign);
  const RECT& GetTextPadding() const { return textPadding_; }
  void SetTextPadding(const RECT& padding);
  bool IsShowHtml() const { return showHtml_; }
  void SetShowHtml(bool show);

  bool SetAttribute(const std::string& name, const std::string& value) override;
  ControlRole GetRole() const override {
    return GetTextW().empty() ? ControlRole::kNone : ControlRole::kStaticText;
  }

 protected:
  void PaintText(Gdiplus::Graphics& g) override;
  // The text colour for the control's current state (0: not set).
  virtual uint32_t CurrentTextColor() const;
  // The same in high contrast, from the system's colours.
  virtual uint32_t HighContrastTextColor(const SystemPalette& hc) const;
  virtual bool WrapsText() const { return false; }

  HAlign align_ = HAlign::kLeft;
  VAlign valign_ = VAlign::kCenter;

 private:
  int font_ = -1;  // -1: the default font
  uint32_t textColor_ = 0;
  uint32_t disabledTextColor_ = 0;
  RECT textPadding_ = {};
  bool showHtml_ = false;
  // The text as last measured and placed, kept while its text, font, box
  // and alignment stay the same.
  struct PlacedText {
    std::wstring text;
    TextFormat format;
    RECT box = {};
    TextBlock block;
  };
  PlacedText placed_;
  bool placedValid_ = false;
};

// Font, colour and text alignment of the layout notation.
bool ParseHAlign(const std::string& text, HAlign* align);
bool ParseVAlign(const std::string& text, VAlign* valign);

}  // namespace kit
