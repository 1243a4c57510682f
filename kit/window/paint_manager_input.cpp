#include <windowsx.h>

#include "kit/window/accessible_window.h"
#include "kit/window/paint_manager.h"

namespace kit {
namespace {

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

bool CPaintManagerUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (window_ == nullptr) return false;
  result = 0;
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return true;
    case WM_ERASEBKGND:
      result = 1;  // the paint covers everything
      return true;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) NeedUpdate();
      return false;
    case WM_DPICHANGED:
      OnDpiChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return true;
    case WM_TIMER:
      return OnAccessibleTimer(wParam);
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
      // The theme or the colours changed (each top-level window hears it):
      // read them again and redraw every window.
      if (msg != WM_SETTINGCHANGE || wParam == SPI_SETHIGHCONTRAST || wParam == 0) OnSystemColorsChanged();
      return false;
    case WM_GETOBJECT:
      if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return false;
      if (accessible_ == nullptr) accessible_ = new AccessibleWindow(this);
      result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(accessible_));
      return true;
    case WM_SETFOCUS:
      // The window got the system's focus back: a native child that holds
      // the kit's focus takes it on; a drawn control is told to screen
      // readers, which heard only that the window has the focus.
      if (auto* native = dynamic_cast<NativeChild*>(focus_)) {
        if (native->NativeWindow()) ::SetFocus(native->NativeWindow());
      } else if (focus_) {
        focusEventPending_ = true;
        ArmAccessibleEvents(0);
      }
      return false;
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lParam));
      return true;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(PointOf(lParam));
      return true;
    case WM_LBUTTONUP:
      OnButtonUp(PointOf(lParam));  // may end the window: nothing after it
      return true;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window_) OnCaptureLost();
      return false;
    case WM_MOUSEWHEEL:
      OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
      return true;
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT || !OnSetCursor()) return false;
      result = TRUE;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      for (NativeChild* child : nativeChildren_) {
        if (child->NativeWindow() == reinterpret_cast<HWND>(lParam)) {
          result = reinterpret_cast<LRESULT>(child->NativeColors(reinterpret_cast<HDC>(wParam)));
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

void CPaintManagerUI::SetHot(CControlUI* control, POINT pt) {
  if (control != nullptr && !control->IsEnabled()) control = nullptr;
  if (control == hot_) return;
  if (hot_) {
    TEventUI leave{UiEvent::kMouseLeave, pt};
    hot_->DoEvent(leave);
  }
  hot_ = control;
  if (hot_) {
    TEventUI enter{UiEvent::kMouseEnter, pt};
    hot_->DoEvent(enter);
  }
}

void CPaintManagerUI::OnMouseMove(POINT pt) {
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  TEventUI move{UiEvent::kMouseMove, pt};
  if (pushed_) {
    pushed_->DoEvent(move);
    return;
  }
  SetHot(FindControl(pt), pt);
  if (hot_) hot_->DoEvent(move);
}

void CPaintManagerUI::OnMouseLeave() {
  trackingLeave_ = false;
  if (!pushed_) SetHot(nullptr, POINT{-1, -1});
}

void CPaintManagerUI::OnButtonDown(POINT pt) {
  CControlUI* control = FindControl(pt);
  // A disabled control takes the press and does nothing with it.
  if (control == nullptr || !control->IsEnabled()) return;
  pushed_ = control;
  if (control->AcceptsFocus()) SetFocus(control);
  SetCapture(window_);
  TEventUI down{UiEvent::kButtonDown, pt};
  control->DoEvent(down);
}

void CPaintManagerUI::OnButtonUp(POINT pt) {
  CControlUI* control = pushed_;
  if (control == nullptr) return;
  pushed_ = nullptr;
  ReleaseCapture();
  TEventUI up{UiEvent::kButtonUp, pt};
  control->DoEvent(up);
  // A click: released on the control it was pressed on, which is still
  // there to click.
  CControlUI* under = FindControl(pt);
  bool click = under == control && control->IsShown() && control->IsEnabled();
  SetHot(under, pt);
  // Last: the notification may close and destroy the window with this manager.
  if (click) control->Activate();
}

void CPaintManagerUI::OnCaptureLost() {
  CControlUI* control = pushed_;
  if (control == nullptr) return;
  pushed_ = nullptr;
  TEventUI cancel{UiEvent::kCancelPress, POINT{-1, -1}};
  control->DoEvent(cancel);
}

void CPaintManagerUI::OnMouseWheel(int delta, POINT screenPt) {
  POINT pt = screenPt;
  ScreenToClient(window_, &pt);
  for (CControlUI* c = FindControl(pt); c != nullptr; c = c->GetParent()) {
    if (c->OnWheel(delta, pt)) return;
  }
}

bool CPaintManagerUI::OnSetCursor() {
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(window_, &pt);
  CControlUI* c = pushed_ ? pushed_ : FindControl(pt);
  for (; c != nullptr; c = c->GetParent()) {
    if (c->OnSetCursor(pt)) return true;
  }
  return false;
}

}  // namespace kit
