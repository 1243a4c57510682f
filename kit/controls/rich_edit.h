#pragma once
#include "kit/controls/label.h"
#include "kit/controls/native_child.h"
#include "kit/drawing/text_encoding.h"
#include "win/unique_window.h"

namespace kit {

// An edit field: a native EDIT window inside the control's rectangle, less
// its inset, over the control's background. Typing, caret, selection,
// clipboard and IME are the native control's.
class CRichEditUI : public CLabelUI, public NativeChild {
 public:
  CRichEditUI();
  ~CRichEditUI() override;

  std::string GetClass() const override { return "RichEdit"; }

  // The text as the native field holds it now.
  std::string GetText() const override;
  std::wstring GetTextW() const override;
  void SetTextW(const std::wstring& text) override;

  const RECT& GetInset() const { return inset_; }
  bool SetAttribute(const std::string& name, const std::string& value) override;
  void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
  void SetEnabled(bool enabled = true) override;
  bool AcceptsFocus() const override { return true; }
  ControlRole GetRole() const override { return ControlRole::kEditableText; }
  // Its `accname` or tooltip, else the text of the label before it in its
  // row, as a dialog's field is named by its label.
  std::wstring GetAccessibleName() const override;
  DWORD TextChangeEvent() const override { return EVENT_OBJECT_VALUECHANGE; }
  std::wstring GetAccessibleValue() const override { return GetTextW(); }
  void OnFocusChanged(bool focused) override;

  HWND NativeWindow() const override { return edit_.get(); }
  void SyncNativeWindow() override;
  HBRUSH NativeColors(HDC dc) override;

 protected:
  void PaintText(Gdiplus::Graphics& g) override {}  // the native field shows it
  void PaintBkImage(Gdiplus::Graphics& g) override;

 private:
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  bool CreateNativeWindow(HWND parent);

  win::UniqueWindow edit_;
  HFONT font_ = nullptr;  // owned by the font cache
  RECT inset_ = {};
  bool multiline_ = false;
  bool autoHScroll_ = true;
  bool wantReturn_ = false;
  bool wantCtrlReturn_ = false;
  // Where the native window was last put, to move it only when that changes.
  RECT nativeRect_ = {};
  bool nativeShown_ = false;
};

}  // namespace kit
