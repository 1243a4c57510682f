#pragma once
#include <windows.h>

#include <string>

#include "kit/window/dialog_builder_callback.h"
#include "kit/window/message_filter.h"
#include "kit/window/notify.h"
#include "kit/window/notify_pump.h"
#include "kit/window/paint_manager.h"
#include "kit/window/window_wnd.h"

namespace kit {

// Where a window's layout comes from: a file of the skin archive that is
// already open, or the archive in the module's "ZIPRES" resource.
enum class ResourceType { kFile, kZipResource };

// A frameless window built from a layout. Creating it loads the skin when
// needed, builds the layout, sizes the window to the layout's size and calls
// InitWindow. Clicks and other notifications arrive at Notify.
class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback {
 public:
  WindowImplBase();
  ~WindowImplBase() override;

  // The operations a window overrides, in this order.
  std::string GetWindowClassName() const override = 0;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;
  virtual void InitWindow() {}
  // Folder of the layout inside the skin archive ("" for its root).
  virtual std::string GetSkinFolder() const { return ""; }
  virtual std::string GetSkinFile() const = 0;
  // Escape and Enter. Nonzero: the key was dealt with and goes no further.
  // Here Escape closes the window and Enter goes on to the focused control.
  virtual LRESULT ResponseDefaultKeyEvent(WPARAM key);
  virtual ResourceType GetResourceType() const { return ResourceType::kFile; }
  // Id of the "ZIPRES" resource for ResourceType::kZipResource.
  virtual int GetResourceID() const { return 0; }
  // WM_SYSCOMMAND: default window handling, result 0.
  virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled);
  // Any message before the kit's own handling; set handled to stop it there.
  virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled);
  // Notifications from the controls; here they go to the handlers set on
  // the CNotifyPump.
  void Notify(TNotifyUI& msg) override;
  // Controls of the window's own classes; here none.
  CControlUI* CreateControl(const std::string& className) override { return nullptr; }

  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) override;

  CPaintManagerUI& GetPaintManager() { return m_pm; }

 protected:
  virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled);

  CPaintManagerUI m_pm;

 private:
  // False when there is no skin to build from (the window stays blank).
  bool EnsureSkinArchive();
};

}  // namespace kit
