#pragma once
#include <functional>
#include <string>

#include "kit/kit.h"

// What the four small windows beside the main window share: one object per
// process, a native window created on the first opening and from then on
// only shown and hidden, a result callback stored by the opener.
class AuxiliaryWindow : public kit::WindowImplBase {
 public:
  using ResultCallback = std::function<void(bool)>;

  // Creates the native window on the first call (centred on its monitor's
  // work area), stores the callback and shows the window.
  void Open(ResultCallback callback);
  void Open() { Open(nullptr); }
  // Hides the window if it exists; no answer is given.
  void Hide();

  // kit::WindowImplBase
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;
  void InitWindow() override {}
  std::string GetSkinFolder() const override { return ""; }
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
  kit::ResourceType GetResourceType() const override { return kit::ResourceType::kFile; }
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void Notify(kit::TNotifyUI& msg) override;
  kit::CControlUI* CreateControl(const std::string& className) override { return nullptr; }

 protected:
  AuxiliaryWindow(const char* windowName, DWORD exStyle)
      : windowName_(windowName), exStyle_(exStyle) {}

  virtual void OnClick(const std::string& controlName) = 0;
  void Answer(bool result);

 private:
  const char* windowName_;
  DWORD exStyle_;
  ResultCallback resultCallback_;
};

// Style of every installer window: WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS |
// WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU.
constexpr DWORD kInstallerWindowStyle = 0x96C80000;
