#include "kit/window/window_impl_base.h"

#include <windowsx.h>

#include "kit/drawing/edges_win.h"
#include "kit/window/dialog_builder.h"
#include "kit/window/layout_error.h"
#include "kit/drawing/skin_archive.h"

namespace kit {

WindowImplBase::WindowImplBase() = default;

WindowImplBase::~WindowImplBase() {
  // Cut the window off before the manager and the controls go, so no message
  // reaches a half-destroyed object.
  if (m_hWnd && IsWindow(m_hWnd)) {
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
  }
  m_hWnd = nullptr;
  m_pm.ReleaseWindow();
}

bool WindowImplBase::EnsureSkinArchive() {
  if (GetResourceType() != ResourceType::kZipResource || CPaintManagerUI::HasResourceZip()) return true;
  switch (LoadSkinResource(CPaintManagerUI::GetInstance(), GetResourceID())) {
    case SkinResourceLoad::kLoaded:
      return true;
    case SkinResourceLoad::kMissing:
      return false;
    case SkinResourceLoad::kUnreadable:
      break;
  }
  FailOnUnreadableLayout(nullptr, GetSkinFolder() + GetSkinFile());
}

LRESULT WindowImplBase::OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  m_pm.Init(m_hWnd);
  m_pm.AddPreMessageFilter(this);
  if (!EnsureSkinArchive()) return 0;  // blank window, no InitWindow

  const std::string file = GetSkinFolder() + GetSkinFile();
  CDialogBuilder builder;
  std::unique_ptr<CControlUI> root = builder.Create(file, this, &m_pm);
  if (!root) FailOnUnreadableLayout(nullptr, builder.FailedFile());
  m_pm.AttachDialog(std::move(root));
  m_pm.AddNotifier(this);

  const SIZE size = ToSize(m_pm.Scale().Size(FromSize(m_pm.GetInitSize())));
  if (size.cx > 0 && size.cy > 0) {
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  InitWindow();
  return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  bool handled = true;
  switch (uMsg) {
    case WM_CREATE:
      result = OnCreate(uMsg, wParam, lParam, handled);
      break;
    case WM_NCCALCSIZE:
      return 0;  // no frame: the client area is the whole window
    case WM_NCPAINT:
      return 0;
    case WM_NCACTIVATE:
      if (IsIconic(m_hWnd)) {
        handled = false;
        break;
      }
      return TRUE;  // without drawing a caption
    case WM_NCHITTEST: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(m_hWnd, &pt);
      return m_pm.HitTestFrame(pt);
    }
    case WM_SYSCOMMAND:
      result = OnSysCommand(uMsg, wParam, lParam, handled);
      break;
    default:
      handled = false;
      break;
  }
  if (handled) return result;
  result = HandleCustomMessage(uMsg, wParam, lParam, handled);
  if (handled) return result;
  if (m_pm.MessageHandler(uMsg, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void WindowImplBase::OnFinalMessage(HWND hWnd) {
  m_pm.RemovePreMessageFilter(this);
  m_pm.RemoveNotifier(this);
  m_pm.ReleaseWindow();
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM key) {
  if (key == VK_ESCAPE) {
    Close(IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  DefWindowProcA(m_hWnd, uMsg, wParam, lParam);
  return 0;
}

LRESULT WindowImplBase::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                            bool& handled) {
  handled = false;
  return 0;
}

void WindowImplBase::Notify(TNotifyUI& msg) { LoopDispatch(msg); }

LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (uMsg == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
    LRESULT result = ResponseDefaultKeyEvent(wParam);
    handled = result != 0;
    return result;
  }
  return 0;
}

}  // namespace kit
