#pragma once
#include "kit/controls/label.h"

namespace kit {

// A label that reports clicks, with an image and a text colour for each of
// its states: normal, hot, pushed and disabled. A state without its own
// image or colour uses the normal one.
class CButtonUI : public CLabelUI {
 public:
  CButtonUI() { align_ = HAlign::kCenter; }
  std::string GetClass() const override { return "Button"; }

  void SetNormalImage(const std::string& description);
  void SetHotImage(const std::string& description);
  void SetPushedImage(const std::string& description);
  void SetDisabledImage(const std::string& description);
  void SetHotTextColor(uint32_t argb);
  void SetPushedTextColor(uint32_t argb);

  bool SetAttribute(const std::string& name, const std::string& value) override;
  bool Activate() override;
  bool BlocksCaptionDrag() const override { return true; }
  bool AcceptsFocus() const override { return true; }
  // A button without images reads as a link.
  bool HasImages() const;
  ControlRole GetRole() const override {
    return HasImages() ? ControlRole::kPushButton : ControlRole::kLink;
  }

 protected:
  bool DrawsPointerState() const override { return true; }
  void PaintStatusImage(Gdiplus::Graphics& g) override;
  uint32_t CurrentTextColor() const override;
  uint32_t HighContrastTextColor(const SystemPalette& hc) const override;

 private:
  enum Look { kNormal, kHot, kPushed, kDisabled, kLooks };
  Look CurrentLook() const;
  // High contrast: a button with pictures is a face with an edge, its text
  // or, without one, its picture's shape; a link is its text alone.
  void PaintHighContrast(Gdiplus::Graphics& g, const SystemPalette& hc);
  void SetImage(Look look, const std::string& description);

  ImageDescription images_[kLooks];
  bool hasImage_[kLooks] = {false, false, false, false};
  uint32_t hotTextColor_ = 0;
  uint32_t pushedTextColor_ = 0;
};

}  // namespace kit
