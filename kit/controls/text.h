#pragma once
#include "kit/controls/label.h"

namespace kit {

// A label whose text wraps at spaces, top-aligned unless valign says
// otherwise. A press on it never moves the window.
class CTextUI : public CLabelUI {
 public:
  CTextUI() { valign_ = VAlign::kTop; }
  std::string GetClass() const override { return "Text"; }
  bool BlocksCaptionDrag() const override { return true; }

 protected:
  bool WrapsText() const override { return true; }
};

}  // namespace kit
