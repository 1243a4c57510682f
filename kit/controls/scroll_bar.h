#pragma once
#include "kit/controls/control.h"
#include "kit/layout/scroll_geometry.h"

namespace kit {

class CContainerUI;

// The vertical scroll bar of a container: two buttons that step, a thumb
// that drags, and a track that pages. Its images come from the `Default`
// of class VScrollBar.
class CScrollBarUI : public CControlUI {
 public:
  static constexpr long kLineStep = 20;  // layout pixels per button press

  std::string GetClass() const override { return "VScrollBar"; }
  void SetOwner(CContainerUI* owner) { owner_ = owner; }

  // Width of the bar in window pixels (its `width`, else a default).
  long GetBarWidth() const;
  void SetScrollState(long range, long page, long pos);
  long GetScrollPos() const { return pos_; }
  long GetScrollRange() const { return range_; }
  ScrollBarParts GetParts() const;

  bool SetAttribute(const std::string& name, const std::string& value) override;
  void DoEvent(TEventUI& event) override;

 protected:
  void PaintStatusImage(Gdiplus::Graphics& g) override;

 private:
  enum class Part { kNone, kButton1, kButton2, kThumb, kBeforeThumb, kAfterThumb };
  struct PartImages {
    ImageDescription image[3];  // normal, hot, pushed
    bool has[3] = {false, false, false};
  };

  Part PartAt(POINT pt) const;
  void PaintPart(Gdiplus::Graphics& g, const RECT& box, const PartImages& images, Part part);
  void ScrollOwnerTo(long pos);

  CContainerUI* owner_ = nullptr;
  bool showButton1_ = true;
  bool showButton2_ = true;
  PartImages button1_, button2_, thumb_;
  long range_ = 0;
  long page_ = 0;
  long pos_ = 0;
  Part hotPart_ = Part::kNone;
  Part pressedPart_ = Part::kNone;
  long dragStartY_ = 0;
  long dragStartPos_ = 0;
};

}  // namespace kit
