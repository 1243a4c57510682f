#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/drawing/back_buffer.h"
#include "kit/drawing/system_palette.h"
#include "kit/layout/class_defaults.h"
#include "kit/controls/control.h"
#include "kit/drawing/font_table.h"
#include "kit/layout/dpi_scale.h"
#include "kit/window/accessible_ids.h"
#include "kit/window/message_filter.h"
#include "kit/controls/native_child.h"
#include "kit/window/notify.h"

namespace kit {

class AccessibleWindow;

// One per window: owns the window's control tree, lays it out, paints it,
// turns mouse messages into control events and notifications, and keeps the
// window's fonts, class defaults, size and caption from its layout. The
// static part is process-wide: the module, the skin archive, the message
// loop.
class CPaintManagerUI {
 public:
  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  // --- Process-wide ---
  // The module whose resources the kit reads; the exe when never set.
  static void SetInstance(HINSTANCE instance);
  static HINSTANCE GetInstance();
  // Runs until WM_QUIT; returns its exit code.
  static int MessageLoop();
  // The pre-translation of the loop: gives the message to the filters of
  // the window it is for (or whose child it is for). True: handled, do not
  // dispatch.
  static bool TranslateMessage(const MSG* msg);
  // Hands the kit a skin archive (a copy is kept). False when the bytes are
  // not a ZIP archive; the kit then has none.
  static bool SetResourceZip(const void* data, size_t size);
  static bool SetResourceZipFile(const std::string& path);
  static void CloseResourceZip();
  static bool HasResourceZip();
  // The font of texts when no layout declared a default one.
  static FontSpec FallbackFont();
  // Repaints every window of the kit.
  static void InvalidateAll();
  // The system colours every window draws in while a high-contrast theme
  // is on (or the kit's high-contrast drawing is forced); null otherwise,
  // when the skin's colours and pictures are drawn.
  static const SystemPalette* HighContrast();
  // Forces the high-contrast drawing on or leaves it to the system's theme
  // (also forced by the environment variable KIT_HIGH_CONTRAST=1, read once).
  static void ForceHighContrast(bool forced);

  // --- The window ---
  void Init(HWND window);
  HWND GetPaintWindow() const { return window_; }
  // Takes the control tree and shows it at the next paint.
  void AttachDialog(std::unique_ptr<CControlUI> root);
  CControlUI* GetRoot() const { return root_.get(); }
  // Destroys the control tree and forgets the window (it is gone).
  void ReleaseWindow();

  CControlUI* FindControl(const std::string& name) const;
  CControlUI* FindControl(POINT pt);

  void AddNotifier(INotifyUI* notifier);
  void RemoveNotifier(INotifyUI* notifier);
  void SendNotify(CControlUI* sender, const std::string& type, WPARAM wParam = 0,
                  LPARAM lParam = 0);
  void AddPreMessageFilter(IMessageFilterUI* filter);
  void RemovePreMessageFilter(IMessageFilterUI* filter);
  bool PreMessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The kit's handling of a window message; false leaves it to the caller.
  bool MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // The window's scale: layouts are in 96-DPI pixels, the window's controls
  // are placed and drawn in its own. Taken from the window at Init and from
  // WM_DPICHANGED; SetDpi lays the window out again at another DPI.
  const DpiScale& Scale() const { return scale_; }
  void SetDpi(int dpi);

  // Window attributes of the layout, in layout pixels.
  SIZE GetInitSize() const { return initSize_; }
  void SetInitSize(int cx, int cy);
  const RECT& GetCaptionRect() const { return caption_; }
  void SetCaptionRect(const RECT& caption) { caption_ = caption; }
  const RECT& GetSizeBox() const { return sizeBox_; }
  void SetSizeBox(const RECT& sizeBox) { sizeBox_ = sizeBox; }
  // A press at this client point moves the window: it is in the caption
  // area and not on a control that keeps its presses.
  bool IsCaptionDragAt(POINT pt);
  // Hit code of the window frame at a client point: HTCAPTION, a sizing
  // border, or HTCLIENT.
  LRESULT HitTestFrame(POINT pt);

  // Fonts and class defaults; shared ones go to the process-wide tables.
  void AddFont(int id, const FontSpec& font, bool isDefault, bool shared);
  FontSpec GetFontSpec(int id) const;
  // The font of that id at the window's scale: what texts are drawn in.
  FontSpec GetDrawingFont(int id) const;
  void AddDefaultAttributeList(const std::string& className, const std::string& attributes,
                               bool shared);
  const std::string* GetDefaultAttributeList(const std::string& className) const;

  // Keyboard focus. SetFocus(null) clears it; a control that hosts a native
  // window takes the system's focus when this window is the active one.
  CControlUI* GetFocus() const { return focus_; }
  void SetFocus(CControlUI* control);
  // Tab order: the shown, enabled controls that accept the focus, in
  // reading order of their rectangles (top to bottom, then left to right).
  std::vector<CControlUI*> FocusOrder() const;
  // Moves the focus to the next (or previous) control of the order,
  // wrapping around; false when there is none.
  bool MoveFocus(bool forward);
  // Whether the focus mark is drawn: once a key has been pressed in the
  // window, as Windows shows focus cues only to keyboard users.
  bool IsFocusMarkShown() const { return focusMarkShown_; }

  // Screen readers. A control's child id of the window's accessible object
  // is given when it is first asked for and kept while the control exists.
  long AccessibleIdOf(const CControlUI* control);
  CControlUI* ControlOfAccessibleId(long id) const;
  // Tells screen readers of a change of a control they are shown
  // (EVENT_OBJECT_SHOW, _HIDE, _NAMECHANGE, _VALUECHANGE, _STATECHANGE,
  // EVENT_SYSTEM_ALERT). Raised after the layout is up to date, one per
  // control and kind; a bar's value changes at most a few times a second.
  void RaiseAccessibleEvent(DWORD event, CControlUI* control);

  // Repaint and layout.
  void Invalidate();
  void Invalidate(const RECT& rc);
  void NeedUpdate();
  // Lays the tree out now if something changed since the last layout, then
  // moves the native child windows to match.
  void UpdateLayout();

  // Controls with native windows, and controls going away.
  void AddNativeChild(NativeChild* child);
  void RemoveNativeChild(NativeChild* child);
  void ForgetControl(CControlUI* control);

 private:
  void OnPaint();
  // Clips the drawing to what needs painting: the update region when it is
  // more than one rectangle, else the dirty rectangle.
  void ClipToUpdate(Gdiplus::Graphics& g, HRGN update, const RECT& dirty);
  void OnDpiChanged(int dpi, const RECT* suggested);
  void OnMouseMove(POINT pt);
  void OnMouseLeave();
  void OnButtonDown(POINT pt);
  void OnButtonUp(POINT pt);
  void OnCaptureLost();
  void OnMouseWheel(int delta, POINT screenPt);
  bool OnSetCursor();
  void SetHot(CControlUI* control, POINT pt);
  // Tab, Shift+Tab, Enter and Space for the window or its native children;
  // true when the key was used.
  bool TranslateKey(const MSG& msg);
  void PaintFocusMark(HDC dc, const RECT& dirty);
  void InvalidateFocusMark();
  // Queued events to screen readers: raised from a timer, once the layout
  // is up to date (the focus event only once the focused control shows).
  void ArmAccessibleEvents(DWORD delayMs);
  // WM_TIMER: false when the timer is not the kit's.
  bool OnAccessibleTimer(UINT_PTR id);
  void FlushAccessibleEvents();
  // A control goes: its id and queued events go with it.
  void ForgetAccessible(CControlUI* control);
  // The theme or the system colours changed: every window draws anew.
  static void OnSystemColorsChanged();

  HWND window_ = nullptr;
  std::unique_ptr<CControlUI> root_;
  std::vector<INotifyUI*> notifiers_;
  std::vector<IMessageFilterUI*> preFilters_;
  std::vector<NativeChild*> nativeChildren_;
  FontTable fonts_;
  ClassDefaults defaults_;
  DpiScale scale_;
  SIZE initSize_ = {};
  RECT caption_ = {};
  RECT sizeBox_ = {};
  // Lays the controls out when something that places them changed (size,
  // visibility, a child added); true when it ran. Moves no window.
  bool LayOutControls();

  bool needLayout_ = true;
  bool nativeOutOfStep_ = true;  // native child windows not yet moved to the layout
  CControlUI* hot_ = nullptr;
  CControlUI* pushed_ = nullptr;
  CControlUI* focus_ = nullptr;
  bool focusMarkShown_ = false;
  bool trackingLeave_ = false;
  BackBuffer backBuffer_;
  // Handed to screen readers on WM_GETOBJECT; one reference is the manager's.
  AccessibleWindow* accessible_ = nullptr;
  AccessibleIds accessibleIds_;
  struct PendingEvent {
    DWORD event;
    CControlUI* control;
  };
  std::vector<PendingEvent> pendingEvents_;
  bool focusEventPending_ = false;
  bool accessibleTimerArmed_ = false;
  DWORD accessibleTimerDue_ = 0;
  bool valueEventRaised_ = false;
  DWORD lastValueEventTick_ = 0;
};

}  // namespace kit
