// Stand-in for a running program: copied under names such as adb.exe, it
// waits until a test terminates it. Ends by itself after two minutes so a
// failed test leaves nothing running. A GUI program: a console one would
// bring up a console host that can outlive it holding the test's output.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Sleep(120 * 1000);
  return 0;
}
