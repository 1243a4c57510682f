#pragma once
#include "kit/controls/container.h"

namespace kit {

// Children top to bottom. With sepheight, a band of that height along the
// bottom edge (beside a scroll bar) can be dragged to change the layout's
// height.
class CVerticalLayoutUI : public CContainerUI {
 public:
  std::string GetClass() const override { return "VerticalLayout"; }

  long GetSepHeight() const { return sepHeight_; }
  void SetSepHeight(long height);
  // The draggable band (empty without sepheight).
  RECT GetSepRect() const;

  bool SetAttribute(const std::string& name, const std::string& value) override;
  CControlUI* FindControlAt(POINT pt) override;
  void DoEvent(TEventUI& event) override;
  bool OnSetCursor(POINT pt) override;

 protected:
  std::vector<RECT> ArrangeChildren(const RECT& inner, const std::vector<ChildBox>& boxes) override;
  long ContentHeight(const RECT& inner, const std::vector<ChildBox>& boxes) override;

 private:
  long sepHeight_ = 0;
  bool dragging_ = false;
  long dragStartY_ = 0;
  long dragStartHeight_ = 0;
};

}  // namespace kit
