#pragma once
#include "kit/controls/container.h"

namespace kit {

// Children left to right.
class CHorizontalLayoutUI : public CContainerUI {
 public:
  std::string GetClass() const override { return "HorizontalLayout"; }

 protected:
  std::vector<RECT> ArrangeChildren(const RECT& inner, const std::vector<ChildBox>& boxes) override;
};

}  // namespace kit
