#pragma once
#include "kit/controls/label.h"

namespace kit {

// A horizontal bar: the background, then the fore image over the part that
// stands for the value.
class CProgressUI : public CLabelUI {
 public:
  std::string GetClass() const override { return "Progress"; }

  int GetMinValue() const { return min_; }
  int GetMaxValue() const { return max_; }
  void SetRange(int minimum, int maximum);
  int GetValue() const { return value_; }
  // Clamped to the range.
  void SetValue(int value);
  void SetForeImage(const std::string& description);

  bool SetAttribute(const std::string& name, const std::string& value) override;
  ControlRole GetRole() const override { return ControlRole::kProgressBar; }
  // How far the bar has come, in percent of its range ("37%").
  std::wstring GetAccessibleValue() const override;

 protected:
  void PaintStatusImage(Gdiplus::Graphics& g) override;
  void PaintBkColor(Gdiplus::Graphics& g) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
  ImageDescription foreImage_;
  bool hasForeImage_ = false;
};

}  // namespace kit
