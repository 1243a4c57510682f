#include "tests/support/desktop_shell.h"

#include <windows.h>
#include <exdisp.h>

#include "win/com_ptr.h"

namespace {
constexpr int kAttempts = 100;
constexpr DWORD kPauseMs = 200;
constexpr UINT kDesktopAnswerMs = 20000;
}  // namespace

bool WaitForDesktopShell() {
  // Brings up Wine's desktop process. It offers the shell windows object
  // just before its message loop starts; asked while it is on its way, the
  // class look-up of Wine's rpcss can hang, so first the loop must answer.
  HWND desktop = GetDesktopWindow();
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(desktop, WM_NULL, 0, 0, SMTO_BLOCK, kDesktopAnswerMs, &answer);
  for (int i = 0; i < kAttempts; ++i) {
    win::ComPtr<IShellWindows> windows;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                   windows.put_void())))
      return true;
    Sleep(kPauseMs);
  }
  return false;
}
