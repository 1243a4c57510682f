/*
 * Checks the pieces behind the installer window one by one, without that window. Status codes,
 * picture order and the guide address are plain calls compared with fixed values. Starting a
 * program needs a running desktop shell and the CORVANTA_BINARY_DIR variable. The relay and height
 * tests each make a bare popup window; for the relay, its procedure writes the messages it gets
 * into a vector attached to the window.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings/build_settings.h"
#include "tests/support/desktop_shell.h"
#include "tests/support/temp_dir.h"
#include "ui/background_rotation.h"
#include "ui/download_guide.h"
#include "ui/install_relay.h"
#include "ui/run_program.h"
#include "ui/status_display.h"
#include "ui/window_height.h"
#include "win/com_ptr.h"

// Codes 1 to 5 set the bar and the matching percent text, 6 sets only a text, and -2 and -3 show
// an error and open the guide. The other codes tried, 0, 7 and -1 among them, finish just as 10
// does.
TEST(StatusDisplay, EveryCode) {
  const struct {
    int code;
    bool setsBar;
    // Compared only when setsBar is true; otherwise the field has no meaning.
    int bar;
    const char* text;  // nullptr: text unchanged
    bool guide, finishes;
  } cases[] = {
      {1, true, 2, "2%", false, false},
      {2, true, 5, "5%", false, false},
      {3, true, 85, "85%", false, false},
      {4, true, 95, "95%", false, false},
      {5, true, 98, "98%", false, false},
      {6, false, 0, "Waiting for files in use...", false, false},
      {-2, false, 0, "download error", true, false},
      {-3, false, 0, "Unzip error", true, false},
      {10, false, 0, nullptr, false, true},
      {0, false, 0, nullptr, false, true},
      {7, false, 0, nullptr, false, true},
      {-1, false, 0, nullptr, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const StatusDisplay d = StatusDisplayOf(static_cast<InstallStatus>(c.code));
    EXPECT_EQ(d.setsBar, c.setsBar);
    if (c.setsBar) {
      EXPECT_EQ(d.bar, c.bar);
    }
    EXPECT_EQ(d.setsText, c.text != nullptr);
    // A null text cannot be compared as a string, so such rows check only that setsText is false.
    if (c.text) {
      EXPECT_EQ(d.text, c.text);
    }
    EXPECT_EQ(d.opensDownloadGuide, c.guide);
    EXPECT_EQ(d.isFailure, c.guide);  // the two failures alert screen readers
    EXPECT_EQ(d.finishes, c.finishes);
  }
  // The text is not limited to 0 to 100; values outside that range are written as they come.
  EXPECT_EQ(PercentText(37), "37%");
  EXPECT_EQ(PercentText(-4), "-4%");
  EXPECT_EQ(PercentText(140), "140%");
}

// The index moves on before the picture is named, so starting at 0 the first tick shows picture 1,
// and picture 0 comes third.
TEST(BackgroundRotation, RunsOneTwoZero) {
  int index = 0;
  std::vector<std::string> shown;
  for (int tick = 0; tick < 5; ++tick) {
    index = NextBackgroundIndex(index);
    shown.push_back(BackgroundImageOf(index));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"file='bg1.jpg'", "file='bg2.jpg'", "file='bg0.jpg'",
                                             "file='bg1.jpg'", "file='bg2.jpg'"}));
}

TEST(DownloadGuide, LiesOnThePublisherSite) {
  EXPECT_EQ(DownloadGuideAddress(), std::string("https://") +
                                        corvanta::settings::kPublisherSiteHost +
                                        "/download-guide.html");
}

// Through the desktop shell (Wine's Explorer): the stand-in records its
// working folder, its command line and its parent, which is the shell's
// process, not this one.
TEST(RunProgram, TheDesktopShellStartsTheProgramQuotedInItsWorkingFolder) {
  // COM has to be ready on this thread before the shell is asked for anything. Declared first,
  // this object is also destroyed last.
  win::ComApartment com;
  ASSERT_TRUE(SUCCEEDED(com.result()));
  ASSERT_TRUE(WaitForDesktopShell());
  TempDir dir;
  const std::string product =
      WindowsPathOf(std::string(std::getenv("CORVANTA_BINARY_DIR")) +
                    "/product/Corvanta Chatrion Transfer.exe");
  // The name contains blanks, so the record shows whether the path was quoted when the program was
  // started.
  const std::string copy = dir / "Corvanta Chatrion Transfer.exe";
  ASSERT_TRUE(CopyFileA(product.c_str(), copy.c_str(), FALSE));

  const StartOutcome start = RunProgram(copy, dir.path());
  EXPECT_EQ(start.route, StartRoute::kDesktopShell) << DescribeStart(start);
  std::string record;
  // The program starts on its own time, so its record is polled for up to 100 times 100 ms, about
  // ten seconds.
  for (int i = 0; i < 100 && record.empty(); ++i) {
    Sleep(100);
    record = ReadFileBytes(dir / "started.txt");
  }
  EXPECT_EQ(record, dir.path() + "\n\"" + copy + "\"\nexplorer.exe\n");

  // Let the stand-in go before its folder is removed.
  HWND w = FindWindowA("CorvantaProductStandIn", nullptr);
  if (w) PostMessageA(w, WM_CLOSE, 0, 0);
  // WM_CLOSE is only posted, so the process needs time to end; Windows will not delete the file of
  // a running program.
  Sleep(500);
}

namespace {
// The user data is null until a test sets it, so messages sent during creation take the default
// path. The cast to int brings negative codes back out of the unsigned WPARAM.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* seen = reinterpret_cast<std::vector<std::pair<UINT, int>>*>(
      GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (seen && (msg == kInstallStatusMessage || msg == kInstallProgressMessage ||
               msg == kInstallEndedMessage)) {
    seen->emplace_back(msg, static_cast<int>(wp));
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Registering the class again in the same process fails harmlessly, as the first registration
// still holds. The caller checks for null and destroys the window. Messages posted to it go to the
// thread that called this.
HWND MakeWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "UiPartsTestWindow";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "t", WS_POPUP | WS_VISIBLE, 100, 100, 658, 357,
                         nullptr, nullptr, wc.hInstance, nullptr);
}
}  // namespace

TEST(InstallRelay, ValuesArriveOnTheWindowThreadInOrder) {
  HWND w = MakeWindow();
  ASSERT_NE(w, nullptr);
  std::vector<std::pair<UINT, int>> seen;
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen));

  HANDLE worker = CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
    HWND target = static_cast<HWND>(p);
    PostInstallStatus(target, InstallStatus::Started);
    PostInstallProgress(target, 37);
    PostInstallStatus(target, InstallStatus::UnpackFailed);
    PostInstallEnded(target, InstallOutcome::kUnpackFailed);
    return 0;
  }, w, 0, nullptr);
  // This thread waits without handling messages, which works only because the relay posts. A relay
  // that sent them would wait for this thread while this thread waits for it.
  WaitForSingleObject(worker, INFINITE);
  CloseHandle(worker);
  EXPECT_TRUE(seen.empty());  // nothing is applied on the worker's side

  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, int>>{
                      {kInstallStatusMessage, 1}, {kInstallProgressMessage, 37},
                      {kInstallStatusMessage, -3},
                      {kInstallEndedMessage, static_cast<int>(InstallOutcome::kUnpackFailed)}}));
  DestroyWindow(w);
}

// The change is relative to the current height: 357 + 55 = 412, then 412 - 60 = 352, five less
// than at the start.
TEST(WindowHeight, KeepsTopLeftAndWidth) {
  HWND w = MakeWindow();
  ASSERT_NE(w, nullptr);
  RECT before, after;
  GetWindowRect(w, &before);
  ChangeWindowHeight(w, 55);
  GetWindowRect(w, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 55);
  ChangeWindowHeight(w, -60);
  GetWindowRect(w, &after);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top - 5);
  DestroyWindow(w);
}
