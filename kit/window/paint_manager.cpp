/*
 * Ties one window to its control tree: a change marks the layout stale and invalidates the window,
 * and UpdateLayout then places the controls before it moves the native child windows to match.
 * Init enters the manager in a process-wide list, which message translation, shared fonts and
 * colour changes walk to reach the windows; ReleaseWindow or the destructor takes it out again.
 * Notifiers, filters and native children are held as plain pointers, so they must be removed
 * before their objects go.
 */
#include "kit/window/paint_manager.h"

#include <algorithm>

#include "kit/drawing/edges_win.h"
#include "kit/window/accessible_window.h"
#include "kit/drawing/skin_archive.h"
#include "kit/window/window_dpi.h"
#include "kit/window/window_frame_areas.h"

namespace kit {
namespace {

HINSTANCE g_instance = nullptr;

// Every manager with a window, for the message loop and shared fonts.
std::vector<CPaintManagerUI*>& LiveManagers() {
  static std::vector<CPaintManagerUI*> managers;
  return managers;
}

// Removing an item that is not in the list changes nothing, so the destructor can call this again
// after ReleaseWindow.
template <typename T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

CPaintManagerUI::CPaintManagerUI() = default;

CPaintManagerUI::~CPaintManagerUI() {
  // Controls report to the manager while they go, so it must still be whole.
  hot_ = pushed_ = focus_ = nullptr;
  // Reset by hand because members are destroyed in reverse order of declaration: pendingEvents_
  // and accessibleIds_, which ForgetControl uses, would otherwise be gone before the tree.
  root_.reset();
  Erase(LiveManagers(), this);
  if (accessible_) {
    accessible_->Disconnect();
    accessible_->Release();
  }
}

void CPaintManagerUI::SetInstance(HINSTANCE instance) { g_instance = instance; }

HINSTANCE CPaintManagerUI::GetInstance() {
  return g_instance ? g_instance : GetModuleHandleA(nullptr);
}

// GA_ROOT climbs from a child, such as an edit field, to its top-level window, so a manager is
// matched only if its own window is top-level. Filters come before the kit's keys, and a message
// they handle never reaches TranslateKey. Thread messages carry no window and are left to the
// loop.
bool CPaintManagerUI::TranslateMessage(const MSG* msg) {
  if (msg->hwnd == nullptr) return false;
  HWND root = GetAncestor(msg->hwnd, GA_ROOT);
  for (CPaintManagerUI* m : LiveManagers()) {
    if (m->window_ == root) {
      LRESULT result = 0;
      if (m->PreMessageHandler(msg->message, msg->wParam, msg->lParam, result)) return true;
      return m->TranslateKey(*msg);
    }
  }
  return false;
}

bool CPaintManagerUI::SetResourceZip(const void* data, size_t size) {
  return ProcessSkinArchive().Open(data, size);
}

bool CPaintManagerUI::SetResourceZipFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return SetResourceZip(bytes.data(), bytes.size());
}

void CPaintManagerUI::CloseResourceZip() { ProcessSkinArchive().Close(); }

bool CPaintManagerUI::HasResourceZip() { return ProcessSkinArchive().IsOpen(); }

FontSpec CPaintManagerUI::FallbackFont() {
  FontSpec f;
  f.face = L"Tahoma";
  f.size = 12;
  return f;
}

void CPaintManagerUI::InvalidateAll() {
  for (CPaintManagerUI* m : LiveManagers()) m->Invalidate();
}

namespace {

// Whether windows draw in the system's colours, and those colours; read
// when first asked for and again whenever the system says they changed.
struct HighContrastState {
  bool read = false;
  bool forced = false;
  bool on = false;
  SystemPalette palette;
};

HighContrastState& HighContrastNow() {
  static HighContrastState state;
  if (!state.read) {
    state.read = true;
    char forced[8] = {};
    DWORD n = GetEnvironmentVariableA("KIT_HIGH_CONTRAST", forced, sizeof forced);
    // Only the exact value "1" counts: the call returns the length without the terminator, so "1"
    // gives n = 1, "10" gives 2 and an unset variable 0.
    state.forced = state.forced || (n == 1 && forced[0] == '1');
    state.on = state.forced || SystemHighContrastOn();
    if (state.on) state.palette = ReadSystemPalette();
  }
  return state;
}

}  // namespace

const SystemPalette* CPaintManagerUI::HighContrast() {
  const HighContrastState& state = HighContrastNow();
  return state.on ? &state.palette : nullptr;
}

void CPaintManagerUI::ForceHighContrast(bool forced) {
  HighContrastNow().forced = forced;
  OnSystemColorsChanged();
}

void CPaintManagerUI::OnSystemColorsChanged() {
  HighContrastState& state = HighContrastNow();
  const bool forced = state.forced;
  // A fresh state has read cleared, so the call below reads the theme and palette anew before the
  // windows are told to repaint. forced is carried over, or the reset would lose what
  // ForceHighContrast set.
  state = HighContrastState();
  state.forced = forced;
  HighContrastNow();
  // Native children (the edit field) pick their colours when they repaint.
  for (CPaintManagerUI* m : LiveManagers()) {
    if (m->window_) RedrawWindow(m->window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void CPaintManagerUI::Init(HWND window) {
  window_ = window;
  scale_ = DpiScale(WindowDpi(window));
  if (std::find(LiveManagers().begin(), LiveManagers().end(), this) == LiveManagers().end()) {
    LiveManagers().push_back(this);
  }
  NeedUpdate();
}

void CPaintManagerUI::AttachDialog(std::unique_ptr<CControlUI> root) {
  // Cleared before the assignment below destroys the old tree they point into.
  hot_ = pushed_ = focus_ = nullptr;
  root_ = std::move(root);
  if (root_) root_->SetManager(this, nullptr);
  NeedUpdate();
}

void CPaintManagerUI::ReleaseWindow() {
  hot_ = pushed_ = focus_ = nullptr;
  // The tree goes while window_, the notifiers and the id table are still in place, since controls
  // may call back as they are destroyed; the queued events and ids are emptied after it.
  root_.reset();
  notifiers_.clear();
  preFilters_.clear();
  fonts_.Clear();
  defaults_.Clear();
  window_ = nullptr;
  pendingEvents_.clear();
  focusEventPending_ = accessibleTimerArmed_ = false;
  accessibleIds_.Clear();
  Erase(LiveManagers(), this);
  if (accessible_) {
    // Screen readers may still hold it: it answers that the window is gone.
    accessible_->Disconnect();
    accessible_->Release();
    accessible_ = nullptr;
  }
}

CControlUI* CPaintManagerUI::FindControl(const std::string& name) const {
  return root_ ? root_->FindControl(name) : nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) {
  LayOutControls();  // places controls only; native windows follow at the paint
  return root_ ? root_->FindControlAt(pt) : nullptr;
}

void CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
  if (std::find(notifiers_.begin(), notifiers_.end(), notifier) == notifiers_.end()) {
    notifiers_.push_back(notifier);
  }
}

void CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) { Erase(notifiers_, notifier); }

void CPaintManagerUI::SendNotify(CControlUI* sender, const std::string& type, WPARAM wParam,
                                 LPARAM lParam) {
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = sender;
  msg.dwTimestamp = GetTickCount();
  // This is where the cursor is during this call, not where a message reported it; without a
  // window it stays in screen coordinates.
  GetCursorPos(&msg.ptMouse);
  if (window_) ScreenToClient(window_, &msg.ptMouse);
  msg.wParam = wParam;
  msg.lParam = lParam;
  // A notifier may remove itself, or end the window, while it is told.
  std::vector<INotifyUI*> notifiers = notifiers_;
  for (INotifyUI* n : notifiers) n->Notify(msg);
}

void CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
  if (std::find(preFilters_.begin(), preFilters_.end(), filter) == preFilters_.end()) {
    preFilters_.push_back(filter);
  }
}

void CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) { Erase(preFilters_, filter); }

// The first filter to set handled ends the round: later ones do not see the message, and result is
// written only then. Working on a copy lets a filter add or remove filters meanwhile.
bool CPaintManagerUI::PreMessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  std::vector<IMessageFilterUI*> filters = preFilters_;
  for (IMessageFilterUI* f : filters) {
    bool handled = false;
    LRESULT r = f->MessageHandler(msg, wParam, lParam, handled);
    if (handled) {
      result = r;
      return true;
    }
  }
  return false;
}

void CPaintManagerUI::SetInitSize(int cx, int cy) { initSize_ = SIZE{cx, cy}; }

// The caption is stored in layout pixels and scaled at each test, while pt is already in window
// pixels. A point in the caption over no control counts as draggable.
bool CPaintManagerUI::IsCaptionDragAt(POINT pt) {
  if (!window_) return false;
  RECT client;
  GetClientRect(window_, &client);
  RECT caption = CaptionRect(Scaled(scale_, caption_), SIZE{client.right, client.bottom});
  if (!PtInRect(&caption, pt)) return false;
  CControlUI* control = FindControl(pt);
  return control == nullptr || !control->BlocksCaptionDrag();
}

// The sizing border is tried before the caption, so where they overlap the window resizes instead
// of moving. A maximised window skips the border test.
LRESULT CPaintManagerUI::HitTestFrame(POINT pt) {
  if (window_ && !IsZoomed(window_)) {
    RECT client;
    GetClientRect(window_, &client);
    LRESULT border = SizeBoxHit(Scaled(scale_, sizeBox_), SIZE{client.right, client.bottom}, pt);
    if (border != HTNOWHERE) return border;
  }
  return IsCaptionDragAt(pt) ? HTCAPTION : HTCLIENT;
}

void CPaintManagerUI::AddFont(int id, const FontSpec& font, bool isDefault, bool shared) {
  if (shared) {
    SharedFontTable().Declare(id, font, isDefault);
    InvalidateAll();  // every window draws with the new font from now on
  } else {
    fonts_.Declare(id, font, isDefault);
    Invalidate();
  }
}

FontSpec CPaintManagerUI::GetFontSpec(int id) const {
  return ResolveFont(fonts_, SharedFontTable(), id, FallbackFont());
}

// Only the copy is scaled: a 12-pixel font at 144 DPI is drawn at 12 * 144 / 96 = 18, while the
// table keeps 12 for the next DPI change to start from.
FontSpec CPaintManagerUI::GetDrawingFont(int id) const {
  FontSpec font = GetFontSpec(id);
  font.size = scale_.Length(font.size);
  return font;
}

void CPaintManagerUI::SetDpi(int dpi) {
  const DpiScale scale(dpi);
  if (scale == scale_) return;
  scale_ = scale;
  nativeOutOfStep_ = true;  // native children take the new font and place
  NeedUpdate();
}

void CPaintManagerUI::OnDpiChanged(int dpi, const RECT* suggested) {
  SetDpi(dpi);  // first, so that the resize below lays out at the new scale
  if (suggested == nullptr || window_ == nullptr) return;
  SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaintManagerUI::AddDefaultAttributeList(const std::string& className,
                                              const std::string& attributes, bool shared) {
  (shared ? SharedClassDefaults() : defaults_).Set(className, attributes);
}

// The window's own entry replaces the shared one whole; the two lists are not merged.
const std::string* CPaintManagerUI::GetDefaultAttributeList(const std::string& className) const {
  if (const std::string* own = defaults_.Find(className)) return own;
  return SharedClassDefaults().Find(className);
}

void CPaintManagerUI::Invalidate() {
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
  if (window_) InvalidateRect(window_, &rc, FALSE);
}

void CPaintManagerUI::NeedUpdate() {
  needLayout_ = true;
  Invalidate();
}

bool CPaintManagerUI::LayOutControls() {
  if (!root_ || !needLayout_) return false;
  RECT client{0, 0, 0, 0};
  if (window_) {
    GetClientRect(window_, &client);
    if (client.right <= 0 || client.bottom <= 0) return false;  // minimised
  } else {
    client = root_->GetPos();
  }
  // Laying out can change what the layout depends on (a scroll bar comes or
  // goes); a second pass settles it.
  for (int pass = 0; pass < 3 && needLayout_; ++pass) {
    // Cleared before SetPos, so that a NeedUpdate made during it is noticed and brings another
    // pass.
    needLayout_ = false;
    root_->SetPos(client);
  }
  // A request left by the third pass is dropped, which bounds a layout that keeps changing itself.
  needLayout_ = false;
  nativeOutOfStep_ = true;
  return true;
}

void CPaintManagerUI::UpdateLayout() {
  LayOutControls();
  // The flag decides, not the result of LayOutControls: a point lookup may have laid the controls
  // out earlier, leaving only the native windows to move.
  if (!nativeOutOfStep_) return;
  nativeOutOfStep_ = false;
  for (NativeChild* child : nativeChildren_) child->SyncNativeWindow();
}

void CPaintManagerUI::AddNativeChild(NativeChild* child) {
  if (std::find(nativeChildren_.begin(), nativeChildren_.end(), child) == nativeChildren_.end()) {
    nativeChildren_.push_back(child);
  }
}

void CPaintManagerUI::RemoveNativeChild(NativeChild* child) { Erase(nativeChildren_, child); }

// Has to run before the control is gone, or hot_, pushed_ or focus_ could be left dangling. The
// pointers are cleared silently, with no event to the control.
void CPaintManagerUI::ForgetControl(CControlUI* control) {
  ForgetAccessible(control);
  if (hot_ == control) hot_ = nullptr;
  if (pushed_ == control) pushed_ = nullptr;
  if (focus_ == control) focus_ = nullptr;
}

}  // namespace kit
