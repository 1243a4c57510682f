#pragma once
#include <memory>
#include <vector>

#include "kit/controls/control.h"
#include "kit/layout/layout_geometry.h"

namespace kit {

class CScrollBarUI;

// A control that holds others. The plain container lays every child over
// its whole inner rectangle; the layouts derive from it. Floating children
// are placed by their pos; `inset` is room inside the border; with
// vscrollbar, content taller than the container scrolls.
class CContainerUI : public CControlUI {
 public:
  CContainerUI();
  ~CContainerUI() override;

  std::string GetClass() const override { return "Container"; }

  // Takes ownership of the control; false for null.
  bool Add(CControlUI* control);
  int GetCount() const { return static_cast<int>(items_.size()); }
  CControlUI* GetItemAt(int index) const;

  const RECT& GetInset() const { return inset_; }
  void SetInset(const RECT& inset);

  void EnableScrollBar(bool vertical = true);
  CScrollBarUI* GetVerticalScrollBar() const { return vscroll_.get(); }
  long GetScrollPos() const { return scrollPos_; }
  long GetScrollRange() const { return scrollRange_; }
  void SetScrollPos(long pos);
  // Where the children are drawn and hit: inside the inset, left of a shown
  // scroll bar.
  const RECT& GetContentRect() const { return contentRect_; }

  void SetPos(const RECT& rc) override;
  bool SetAttribute(const std::string& name, const std::string& value) override;
  void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
  CControlUI* FindControl(const std::string& name) override;
  CControlUI* FindControlAt(POINT pt) override;
  void DoPaint(Gdiplus::Graphics& g, const RECT& dirty) override;
  bool OnWheel(int delta, POINT pt) override;
  // A container with an `accname` is shown to screen readers: a page of a
  // tab layout, else a grouping (so its coming and going is heard).
  ControlRole GetRole() const override;

 protected:
  // Rectangles of the flow children (the shown, non-floating ones) inside
  // `inner`.
  virtual std::vector<RECT> ArrangeChildren(const RECT& inner, const std::vector<ChildBox>& boxes);
  // Height the flow children need (what the scroll bar scrolls).
  virtual long ContentHeight(const RECT& inner, const std::vector<ChildBox>& boxes);
  virtual void OnChildAdded(CControlUI* child, int index) {}
  // Children then the scroll bar, hit-tested from the top-most.
  CControlUI* FindChildAt(POINT pt);

  std::vector<std::unique_ptr<CControlUI>> items_;

 private:
  RECT inset_ = {};
  RECT contentRect_ = {};
  std::unique_ptr<CScrollBarUI> vscroll_;
  long scrollPos_ = 0;
  long scrollRange_ = 0;
  bool flowOverflows_ = false;  // a flow child reaches out of the content rectangle
};

// A ChildBox describing a control's layout attributes, in its window's pixels.
ChildBox BoxOf(const CControlUI& control);

}  // namespace kit
