#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <string>

#include "kit/controls/control_event.h"
#include "kit/drawing/system_palette.h"
#include "kit/layout/dpi_scale.h"
#include "kit/layout/image_description.h"

namespace kit {

class CPaintManagerUI;

// What a control is to a screen reader.
enum class ControlRole {
  kNone,
  kPushButton,
  kLink,
  kStaticText,
  kEditableText,
  kProgressBar,
  kPage,      // a page of a tab layout
  kGrouping,  // a named part of a window: a panel that comes and goes
};

// Pointer states a control goes through.
enum ControlState : unsigned {
  kStateHot = 1,       // pointer over it
  kStatePushed = 2,    // pressed and the pointer still over it
  kStateCaptured = 4,  // pressed, pointer anywhere
};

// The base of every control: a rectangle with a name, a text, a background
// colour or image and a border, placed by its container.
class CControlUI {
 public:
  CControlUI();
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  // The element name of the class in layouts; also the key of `Default`.
  virtual std::string GetClass() const { return "Control"; }

  std::string GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // Texts in the ANSI code page; the W forms keep every character.
  virtual std::string GetText() const;
  virtual void SetText(const std::string& text);
  virtual std::wstring GetTextW() const { return text_; }
  virtual void SetTextW(const std::wstring& text);

  bool IsVisible() const { return visible_; }
  virtual void SetVisible(bool visible = true);
  // Visible, and so is every container above it.
  bool IsShown() const;
  bool IsEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled = true);
  bool IsMouseEnabled() const { return mouseEnabled_; }
  void SetMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }

  std::string GetBkImage() const { return bkImage_; }
  void SetBkImage(const std::string& description);
  uint32_t GetBkColor() const { return bkColor_; }
  void SetBkColor(uint32_t argb);
  uint32_t GetBorderColor() const { return borderColor_; }
  void SetBorderColor(uint32_t argb);
  const RECT& GetBorderSize() const { return borderSize_; }
  void SetBorderSize(const RECT& widths);

  // Placement: the rectangle in client pixels, set by the container.
  const RECT& GetPos() const { return rcItem_; }
  virtual void SetPos(const RECT& rc);
  bool IsFloat() const { return float_; }
  void SetFloat(bool floating);
  const RECT& GetFloatPos() const { return floatPos_; }
  void SetFloatPos(const RECT& pos);
  long GetFixedWidth() const { return fixedWidth_; }
  void SetFixedWidth(long width);
  long GetFixedHeight() const { return fixedHeight_; }
  void SetFixedHeight(long height);
  const RECT& GetPadding() const { return padding_; }
  void SetPadding(const RECT& padding);

  // One layout attribute; false when the class does not know the name.
  virtual bool SetAttribute(const std::string& name, const std::string& value);
  // A `Default` value: name="value" pairs.
  void ApplyAttributeList(const std::string& attributes);

  CControlUI* GetParent() const { return parent_; }
  CPaintManagerUI* GetManager() const { return manager_; }
  virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent);

  // This control or one below it with that name; null when there is none.
  virtual CControlUI* FindControl(const std::string& name);
  // The deepest shown, mouse-enabled control at pt; null when none.
  virtual CControlUI* FindControlAt(POINT pt);

  virtual void DoPaint(Gdiplus::Graphics& g, const RECT& dirty);
  virtual void DoEvent(TEventUI& event);
  // A click ended on the control; false when clicks mean nothing to it.
  virtual bool Activate() { return false; }
  // Wheel over the control; false passes it to the container above.
  virtual bool OnWheel(int delta, POINT pt) { return false; }
  // Sets the pointer shape at pt; false leaves the window's own.
  virtual bool OnSetCursor(POINT pt) { return false; }
  // A press on it inside the caption area does not move the window.
  virtual bool BlocksCaptionDrag() const { return false; }
  // For screen readers: the role (kNone: not shown to them), the name (the
  // layout's `accname`, else the text, else the tooltip) and the value (what
  // an edit holds, how far a bar has come).
  virtual ControlRole GetRole() const { return ControlRole::kNone; }
  virtual std::wstring GetAccessibleName() const;
  virtual std::wstring GetAccessibleValue() const { return L""; }
  std::wstring GetAccName() const { return accName_; }
  void SetAccName(const std::wstring& name);
  std::string GetToolTip() const { return toolTip_; }
  void SetToolTip(const std::string& text) { toolTip_ = text; }
  // In high contrast a picture is left out, unless the layout marks it a
  // shape (`hcmask`): then its outline is drawn in the text colour (a logo).
  bool IsHighContrastMask() const { return hcMask_; }

  // Keyboard focus: Tab and Shift+Tab move it over the shown, enabled
  // controls that accept it; Enter and Space activate it.
  virtual bool AcceptsFocus() const { return false; }
  void SetFocus();
  bool IsFocused() const;
  // The window's focus came to the control or left it.
  virtual void OnFocusChanged(bool focused) {}

  unsigned GetState() const { return state_; }

  // The scale of the window the control is in (96 DPI without one): the
  // control's layout attributes are in 96-DPI pixels, its rectangle in the
  // window's.
  DpiScale Scale() const;

  // Repaints the control's rectangle.
  void Invalidate();
  // The window lays itself out again before its next paint.
  void NeedUpdate();

 protected:
  // What a change of the text is to screen readers: the name, or for an
  // edit its value.
  virtual DWORD TextChangeEvent() const { return EVENT_OBJECT_NAMECHANGE; }
  // Tells screen readers of a change (an EVENT_OBJECT_* value).
  void NotifyAccessible(DWORD event);
  // The colours to draw in instead of the skin's: null unless high contrast.
  static const SystemPalette* HighContrast();

  // Whether the look follows the pointer (hot, pushed). Only such controls
  // repaint when the pointer enters, leaves or presses them: a container
  // under the pointer would otherwise repaint its whole area for nothing.
  virtual bool DrawsPointerState() const { return false; }
  virtual void PaintBkColor(Gdiplus::Graphics& g);
  virtual void PaintBkImage(Gdiplus::Graphics& g);
  virtual void PaintStatusImage(Gdiplus::Graphics& g) {}
  virtual void PaintText(Gdiplus::Graphics& g) {}
  virtual void PaintBorder(Gdiplus::Graphics& g);
  // Draws an image attribute in the control's rectangle; false when missing.
  // With a shape colour only the image's outline is drawn, in that colour.
  bool DrawImage(Gdiplus::Graphics& g, const ImageDescription& image, double fraction = 1.0,
                 const uint32_t* shapeColor = nullptr);

  std::string name_;
  std::wstring text_;
  RECT rcItem_ = {};
  unsigned state_ = 0;

 private:
  CControlUI* parent_ = nullptr;
  CPaintManagerUI* manager_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  bool mouseEnabled_ = true;
  bool float_ = false;
  RECT floatPos_ = {};
  long fixedWidth_ = 0;
  long fixedHeight_ = 0;
  RECT padding_ = {};
  uint32_t bkColor_ = 0;
  std::string bkImage_;
  ImageDescription bkImageParsed_;
  bool hasBkImage_ = false;
  uint32_t borderColor_ = 0;
  RECT borderSize_ = {};
  std::string toolTip_;
  std::wstring accName_;
  bool hcMask_ = false;
};

// True when the rectangles share at least one pixel.
bool Intersects(const RECT& a, const RECT& b);

}  // namespace kit
