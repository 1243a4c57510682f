// Keyboard focus of a window's controls: the Tab order, the keys that move
// and use the focus, and the mark that shows where it is.
#include <algorithm>

#include "kit/controls/container.h"
#include "kit/window/paint_manager.h"
#include "win/gdi_object.h"

namespace kit {
namespace {

// The focus mark is drawn this far (in layout pixels) outside the control's rectangle, above
// every control, so that it is seen around images that fill the control.
constexpr long kFocusMarkOutset = 2;
// In high contrast the mark is a solid frame this wide (layout pixels).
constexpr long kFocusMarkHighContrastWidth = 2;

void CollectFocusable(CControlUI* control, std::vector<CControlUI*>* out) {
  if (control == nullptr || !control->IsVisible()) return;
  if (control->AcceptsFocus()) {
    const RECT& r = control->GetPos();
    if (control->IsEnabled() && r.right > r.left && r.bottom > r.top) out->push_back(control);
  }
  if (auto* container = dynamic_cast<CContainerUI*>(control)) {
    for (int i = 0; i < container->GetCount(); ++i) CollectFocusable(container->GetItemAt(i), out);
  }
}

bool ReadsBefore(const RECT& a, const RECT& b) {
  if (a.top != b.top) return a.top < b.top;
  return a.left < b.left;
}

RECT FocusMarkRect(const CControlUI& control, const DpiScale& scale) {
  RECT r = control.GetPos();
  const int outset = scale.Length(kFocusMarkOutset);
  InflateRect(&r, outset, outset);
  return r;
}

bool KeyIsRepeat(LPARAM lParam) { return (lParam & (1L << 30)) != 0; }

}  // namespace

void CPaintManagerUI::SetFocus(CControlUI* control) {
  if (control == focus_) return;
  CControlUI* old = focus_;
  InvalidateFocusMark();
  focus_ = control;
  InvalidateFocusMark();
  if (old) old->OnFocusChanged(false);
  // The window itself holds the system's focus for its drawn controls; a
  // native child takes it in OnFocusChanged. Only inside the active window:
  // focus never activates a window.
  if (window_ && control && dynamic_cast<NativeChild*>(control) == nullptr &&
      GetActiveWindow() == window_) {
    HWND has = ::GetFocus();
    if (has != window_ && (has == nullptr || IsChild(window_, has))) ::SetFocus(window_);
  }
  if (focus_) focus_->OnFocusChanged(true);
  // Screen readers follow the focus by this event. It waits for the layout:
  // a reader asks at once where the control is and what it says, and a
  // control on a page that is only being shown is not in its place yet.
  if (window_ && focus_) {
    focusEventPending_ = true;
    ArmAccessibleEvents(0);
  }
}

std::vector<CControlUI*> CPaintManagerUI::FocusOrder() const {
  std::vector<CControlUI*> order;
  CollectFocusable(root_.get(), &order);
  std::stable_sort(order.begin(), order.end(), [](CControlUI* a, CControlUI* b) {
    return ReadsBefore(a->GetPos(), b->GetPos());
  });
  return order;
}

bool CPaintManagerUI::MoveFocus(bool forward) {
  LayOutControls();
  std::vector<CControlUI*> order = FocusOrder();
  if (order.empty()) return false;
  const int n = static_cast<int>(order.size());
  int next = forward ? 0 : n - 1;
  auto at = std::find(order.begin(), order.end(), focus_);
  if (at != order.end()) {
    int i = static_cast<int>(at - order.begin());
    next = (i + (forward ? 1 : n - 1)) % n;
  } else if (focus_ != nullptr) {
    // The focused control was hidden or disabled: go on from where it is.
    const RECT from = focus_->GetPos();
    if (forward) {
      auto after = std::find_if(order.begin(), order.end(),
                                [&](CControlUI* c) { return ReadsBefore(from, c->GetPos()); });
      next = after == order.end() ? 0 : static_cast<int>(after - order.begin());
    } else {
      auto before = std::find_if(order.rbegin(), order.rend(),
                                 [&](CControlUI* c) { return ReadsBefore(c->GetPos(), from); });
      next = before == order.rend() ? n - 1 : static_cast<int>(order.rend() - before) - 1;
    }
  }
  SetFocus(order[static_cast<size_t>(next)]);
  return true;
}

bool CPaintManagerUI::TranslateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || window_ == nullptr) return false;
  if (!focusMarkShown_) {
    focusMarkShown_ = true;
    InvalidateFocusMark();
  }
  switch (msg.wParam) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
      MoveFocus(GetKeyState(VK_SHIFT) >= 0);
      return true;
    case VK_RETURN:
    case VK_SPACE: {
      // Keys typed into a native child are its own.
      if (msg.hwnd != window_ || focus_ == nullptr || KeyIsRepeat(msg.lParam)) return false;
      if (!focus_->IsShown() || !focus_->IsEnabled()) return false;
      return focus_->Activate();  // may end the window: nothing after it
    }
    default:
      return false;
  }
}

void CPaintManagerUI::InvalidateFocusMark() {
  if (focus_ && focusMarkShown_) Invalidate(FocusMarkRect(*focus_, scale_));
}

void CPaintManagerUI::PaintFocusMark(HDC dc, const RECT& dirty) {
  if (!focusMarkShown_ || focus_ == nullptr || !focus_->IsShown()) return;
  if (dynamic_cast<NativeChild*>(focus_) != nullptr) return;  // the native caret shows it
  RECT mark = FocusMarkRect(*focus_, scale_);
  int saved = SaveDC(dc);
  IntersectClipRect(dc, dirty.left, dirty.top, dirty.right, dirty.bottom);
  if (const SystemPalette* hc = HighContrast()) {
    // A solid frame in the highlight colour, as the theme asks.
    const int width = scale_.Length(kFocusMarkHighContrastWidth);
    win::GdiObject<HBRUSH> brush(CreateSolidBrush(
        RGB((hc->highlight >> 16) & 0xFF, (hc->highlight >> 8) & 0xFF, hc->highlight & 0xFF)));
    for (int i = 0; i < width && brush; ++i) {
      RECT ring = mark;
      InflateRect(&ring, -i, -i);
      FrameRect(dc, &ring, brush.get());
    }
  } else {
    // The system's dotted, inverting focus rectangle: seen on any background.
    DrawFocusRect(dc, &mark);
  }
  RestoreDC(dc, saved);
}

}  // namespace kit
