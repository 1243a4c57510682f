#include "kit/controls/rich_edit.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "kit/controls/container.h"
#include "kit/controls/named_accessible.h"
#include "kit/drawing/render_rect.h"
#include "kit/layout/attribute_values.h"
#include "kit/drawing/edges_win.h"
#include "kit/drawing/font_cache.h"
#include "kit/window/paint_manager.h"
#include "kit/drawing/text_encoding.h"

namespace kit {
namespace {

std::string WindowTextOf(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

COLORREF ColorRefOf(uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}


}  // namespace

CRichEditUI::CRichEditUI() = default;

CRichEditUI::~CRichEditUI() {
  if (GetManager()) GetManager()->RemoveNativeChild(this);
  if (edit_) RemoveWindowSubclass(edit_.get(), EditProc, 0);
}

std::string CRichEditUI::GetText() const {
  if (edit_) return WindowTextOf(edit_.get());
  return CLabelUI::GetText();
}

std::wstring CRichEditUI::GetTextW() const {
  if (edit_) return WideFromAnsi(WindowTextOf(edit_.get()));
  return CLabelUI::GetTextW();
}

void CRichEditUI::SetTextW(const std::wstring& text) {
  CLabelUI::SetTextW(text);
  if (edit_) SetWindowTextA(edit_.get(), AnsiFromWide(text).c_str());
}

bool CRichEditUI::SetAttribute(const std::string& name, const std::string& value) {
  if (name == "inset") {
    inset_ = ToRect(ParseRect(value));
    NeedUpdate();
  } else if (name == "multiline") {
    multiline_ = ParseBool(value);
  } else if (name == "autohscroll") {
    autoHScroll_ = ParseBool(value);
  } else if (name == "wantreturn") {
    wantReturn_ = ParseBool(value);
  } else if (name == "wantctrlreturn") {
    wantCtrlReturn_ = ParseBool(value);
  } else {
    return CLabelUI::SetAttribute(name, value);
  }
  return true;
}

void CRichEditUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
  if (GetManager() != manager) {
    if (GetManager()) GetManager()->RemoveNativeChild(this);
    if (manager) manager->AddNativeChild(this);
  }
  CLabelUI::SetManager(manager, parent);
}

void CRichEditUI::SetEnabled(bool enabled) {
  CLabelUI::SetEnabled(enabled);
  if (edit_) EnableWindow(edit_.get(), IsEnabled());
}

void CRichEditUI::OnFocusChanged(bool focused) {
  if (!focused || !edit_ || ::GetFocus() == edit_.get()) return;
  HWND window = GetManager() ? GetManager()->GetPaintWindow() : nullptr;
  if (window && GetActiveWindow() == window) ::SetFocus(edit_.get());
}

bool CRichEditUI::CreateNativeWindow(HWND parent) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | ES_LEFT;
  if (multiline_) style |= ES_MULTILINE | ES_AUTOVSCROLL | (wantReturn_ ? ES_WANTRETURN : 0);
  if (autoHScroll_) style |= ES_AUTOHSCROLL;
  // The style is fixed at creation: the layout's attributes are all in by
  // the first layout pass, which is when this runs.
  edit_.reset(CreateWindowExA(WS_EX_NOPARENTNOTIFY, "EDIT", AnsiFromWide(text_).c_str(), style, 0, 0,
                              0, 0, parent, nullptr, CPaintManagerUI::GetInstance(), nullptr));
  if (!edit_) return false;
  nativeShown_ = false;
  SetRectEmpty(&nativeRect_);
  EnableWindow(edit_.get(), IsEnabled());
  SetWindowSubclass(edit_.get(), EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

void CRichEditUI::SyncNativeWindow() {
  HWND parent = GetManager() ? GetManager()->GetPaintWindow() : nullptr;
  if (parent == nullptr) return;
  if (!edit_ && !CreateNativeWindow(parent)) return;

  HFONT font = FindGdiFont(GetManager()->GetDrawingFont(GetFont()));
  if (font != font_) {
    font_ = font;
    SendMessageA(edit_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  const RECT inset = Scaled(Scale(), inset_);
  RECT r{rcItem_.left + inset.left, rcItem_.top + inset.top, rcItem_.right - inset.right,
         rcItem_.bottom - inset.bottom};
  bool shown = IsShown() && r.right > r.left && r.bottom > r.top;
  if (!EqualRect(&r, &nativeRect_) || shown != nativeShown_) {
    nativeRect_ = r;
    nativeShown_ = shown;
    SetWindowPos(edit_.get(), nullptr, r.left, r.top, std::max(0L, r.right - r.left),
                 std::max(0L, r.bottom - r.top),
                 SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
}

std::wstring CRichEditUI::GetAccessibleName() const {
  if (!GetAccName().empty()) return GetAccName();
  if (!GetToolTip().empty()) return WideFromUtf8(GetToolTip());
  auto* row = dynamic_cast<CContainerUI*>(GetParent());
  if (row == nullptr) return L"";
  std::wstring label;
  for (int i = 0; i < row->GetCount() && row->GetItemAt(i) != this; ++i) {
    CControlUI* c = row->GetItemAt(i);
    if (c->GetRole() == ControlRole::kStaticText) label = c->GetAccessibleName();
  }
  return label;
}

void CRichEditUI::PaintBkImage(Gdiplus::Graphics& g) {
  const SystemPalette* hc = HighContrast();
  if (hc == nullptr) {
    CLabelUI::PaintBkImage(g);
    return;
  }
  FillFramed(g, rcItem_, hc->window, Scale().Length(kHighContrastEdge),
             IsEnabled() ? hc->windowText : hc->grayText);
}

HBRUSH CRichEditUI::NativeColors(HDC dc) {
  if (const SystemPalette* hc = HighContrast()) {
    ::SetTextColor(dc, ColorRefOf(hc->windowText));
    ::SetBkColor(dc, ColorRefOf(hc->window));
    return GetSysColorBrush(COLOR_WINDOW);
  }
  uint32_t color = GetTextColor() != 0 ? GetTextColor() : 0xFF000000;
  ::SetTextColor(dc, ColorRefOf(color));
  ::SetBkColor(dc, RGB(255, 255, 255));
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

LRESULT CALLBACK CRichEditUI::EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR ref) {
  auto* self = reinterpret_cast<CRichEditUI*>(ref);
  switch (msg) {
    case WM_NCHITTEST: {
      // Inside the caption area the press belongs to the window, which moves.
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(::GetParent(hwnd), &pt);
      CPaintManagerUI* manager = self->GetManager();
      if (manager && manager->IsCaptionDragAt(pt)) return HTTRANSPARENT;
      break;
    }
    case WM_SETFOCUS:
      // A click or the system put the focus here: the kit's focus follows.
      if (self->GetManager()) self->GetManager()->SetFocus(self);
      break;
    case WM_GETOBJECT:
      // Screen readers that follow the native field's own focus hear the
      // kit's name for it too.
      if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
        if (LRESULT answer = AnswerWithName(hwnd, wParam, self->GetAccessibleName())) return answer;
      }
      break;
    case WM_NCDESTROY:
      // Destroyed with its parent window: nothing left to own.
      RemoveWindowSubclass(hwnd, EditProc, id);
      self->edit_.release();
      self->font_ = nullptr;
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace kit
