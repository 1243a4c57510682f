// Entry point: hands the module to the UI kit, initialises COM, finishes or
// undoes an installation that was cut short, shows the main window centred
// and runs the message loop until the window is gone. libcurl's global
// initialisation has already run before this point.
#include <windows.h>

#include <new>

#include "engine/switch_recovery.h"
#include "kit/kit.h"
#include "ui/auxiliary_window.h"
#include "ui/main_frame.h"

namespace {
constexpr int kWindowIconId = 140;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  kit::CPaintManagerUI::SetInstance(instance);
  if (FAILED(CoInitialize(nullptr))) return 0;
  RecoverRecordedInstallation();

  MainFrame* frame = new (std::nothrow) MainFrame();
  if (!frame) return 0;
  if (!frame->Create(nullptr, "CorvantaTransferSetup", kInstallerWindowStyle, 0, 0, 0, 0, 0)) {
    delete frame;  // no window to run a loop for
    return 1;
  }
  HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(kWindowIconId));
  if (icon) frame->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  frame->CenterWindow();
  ::ShowWindow(frame->GetHWND(), SW_SHOW);
  kit::CPaintManagerUI::MessageLoop();
  return 0;
}
