#include "kit/controls/scroll_bar.h"

#include "kit/drawing/render_rect.h"
#include "kit/layout/attribute_values.h"
#include "kit/controls/container.h"
#include "kit/drawing/edges_win.h"
#include "kit/drawing/render_image.h"

namespace kit {
namespace {

constexpr long kDefaultWidth = 16;

// "button1hotimage" -> part "button1", state 1.
bool SplitImageAttribute(const std::string& name, std::string* part, int* state) {
  static const char* const kStates[] = {"normalimage", "hotimage", "pushedimage"};
  for (int s = 0; s < 3; ++s) {
    std::string suffix = kStates[s];
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      *part = name.substr(0, name.size() - suffix.size());
      *state = s;
      return true;
    }
  }
  return false;
}

}  // namespace

long CScrollBarUI::GetBarWidth() const {
  return Scale().Length(GetFixedWidth() > 0 ? GetFixedWidth() : kDefaultWidth);
}

void CScrollBarUI::SetScrollState(long range, long page, long pos) {
  if (range == range_ && page == page_ && pos == pos_) return;
  range_ = range;
  page_ = page;
  pos_ = pos;
  Invalidate();
}

ScrollBarParts CScrollBarUI::GetParts() const {
  return LayoutScrollBar(FromRect(rcItem_), showButton1_, showButton2_, range_, page_, pos_);
}

bool CScrollBarUI::SetAttribute(const std::string& name, const std::string& value) {
  std::string part;
  int state = 0;
  if (name == "showbutton1") {
    showButton1_ = ParseBool(value);
  } else if (name == "showbutton2") {
    showButton2_ = ParseBool(value);
  } else if (SplitImageAttribute(name, &part, &state) &&
             (part == "button1" || part == "button2" || part == "thumb")) {
    PartImages& images = part == "button1" ? button1_ : part == "button2" ? button2_ : thumb_;
    images.has[state] = ParseImageDescription(value, &images.image[state]);
  } else {
    return CControlUI::SetAttribute(name, value);
  }
  Invalidate();
  return true;
}

CScrollBarUI::Part CScrollBarUI::PartAt(POINT pt) const {
  ScrollBarParts p = GetParts();
  const RECT button1 = ToRect(p.button1), button2 = ToRect(p.button2), thumb = ToRect(p.thumb),
             track = ToRect(p.track);
  if (PtInRect(&button1, pt)) return Part::kButton1;
  if (PtInRect(&button2, pt)) return Part::kButton2;
  if (PtInRect(&thumb, pt)) return Part::kThumb;
  if (PtInRect(&track, pt)) return pt.y < p.thumb.top ? Part::kBeforeThumb : Part::kAfterThumb;
  return Part::kNone;
}

void CScrollBarUI::ScrollOwnerTo(long pos) {
  if (owner_) owner_->SetScrollPos(pos);
}

void CScrollBarUI::DoEvent(TEventUI& event) {
  switch (event.type) {
    case UiEvent::kButtonDown:
      pressedPart_ = PartAt(event.pt);
      dragStartY_ = event.pt.y;
      dragStartPos_ = pos_;
      if (pressedPart_ == Part::kButton1) ScrollOwnerTo(pos_ - Scale().Length(kLineStep));
      if (pressedPart_ == Part::kButton2) ScrollOwnerTo(pos_ + Scale().Length(kLineStep));
      if (pressedPart_ == Part::kBeforeThumb) ScrollOwnerTo(pos_ - page_);
      if (pressedPart_ == Part::kAfterThumb) ScrollOwnerTo(pos_ + page_);
      break;
    case UiEvent::kMouseMove:
      if (pressedPart_ == Part::kThumb) {
        ScrollOwnerTo(ScrollPosForDrag(GetParts(), range_, dragStartPos_, event.pt.y - dragStartY_));
      } else if (pressedPart_ == Part::kNone) {
        hotPart_ = PartAt(event.pt);
      }
      break;
    case UiEvent::kMouseLeave:
      hotPart_ = Part::kNone;
      break;
    case UiEvent::kButtonUp:
    case UiEvent::kCancelPress:
      pressedPart_ = Part::kNone;
      break;
    default:
      break;
  }
  CControlUI::DoEvent(event);
  Invalidate();
}

void CScrollBarUI::PaintPart(Gdiplus::Graphics& g, const RECT& box, const PartImages& images,
                             Part part) {
  int state = 0;
  if (pressedPart_ == part) {
    state = 2;
  } else if (hotPart_ == part) {
    state = 1;
  }
  if (const SystemPalette* hc = HighContrast()) {
    // A thumb of the text colour (highlighted under the pointer), buttons
    // as framed faces.
    const uint32_t ink = state ? hc->highlight : hc->windowText;
    if (part == Part::kThumb) {
      FillColor(g, box, ink);
    } else {
      FillFramed(g, box, hc->buttonFace, Scale().Length(kHighContrastEdge), ink);
    }
    return;
  }
  if (!images.has[state]) state = 0;
  if (images.has[state]) DrawSkinImage(g, box, images.image[state], Scale());
}

void CScrollBarUI::PaintStatusImage(Gdiplus::Graphics& g) {
  ScrollBarParts p = GetParts();
  if (showButton1_) PaintPart(g, ToRect(p.button1), button1_, Part::kButton1);
  if (showButton2_) PaintPart(g, ToRect(p.button2), button2_, Part::kButton2);
  if (range_ > 0) PaintPart(g, ToRect(p.thumb), thumb_, Part::kThumb);
}

}  // namespace kit
