// Where the skin comes from and what happens when it is missing or broken:
// the "ZIPRES" resource of the exe, a blank window without one, and an
// error box with exit code 1 for a layout that cannot be read. The exit
// cases run in a child process (this exe again), whose box is dismissed by a
// real click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/kit.h"
#include "kit/window/layout_error.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/real_input.h"
#include "tests/kit/support/screenshot.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"
#include "win/unique_handle.h"

namespace {

const char kCaseVariable[] = "KIT_LAYOUT_FAILURE_CASE";

TEST(SkinResource, WindowBuildsFromTheZipResource) {
  kit::CPaintManagerUI::CloseResourceZip();
  TestWindow window("res.xml", kit::ResourceType::kZipResource, 151);
  ASSERT_TRUE(window.Open());
  EXPECT_EQ(window.initCalls, 1);
  EXPECT_NE(window.GetPaintManager().FindControl("from_resource"), nullptr);
  RECT r;
  GetWindowRect(window.GetHWND(), &r);
  EXPECT_EQ(r.right - r.left, 222);
  EXPECT_EQ(r.bottom - r.top, 111);
  EXPECT_TRUE(kit::CPaintManagerUI::HasResourceZip());
  // The archive stays open: a later window of type file reads from it.
  TestWindow second("res.xml");
  ASSERT_TRUE(second.Open(400, 120));
  EXPECT_EQ(second.initCalls, 1);
  kit::CPaintManagerUI::CloseResourceZip();
}

TEST(SkinResource, MissingOrEmptyResourceLeavesTheWindowBlank) {
  for (int id : {160, 152}) {  // no such resource; an empty one
    kit::CPaintManagerUI::CloseResourceZip();
    TestWindow window("res.xml", kit::ResourceType::kZipResource, id);
    ASSERT_TRUE(window.Open(150, 150, 200, 100)) << id;
    EXPECT_EQ(window.initCalls, 0) << id;
    EXPECT_EQ(window.GetPaintManager().GetRoot(), nullptr) << id;
    EXPECT_FALSE(kit::CPaintManagerUI::HasResourceZip()) << id;
    Screenshot shot = Screenshot::OfWindow(window.GetHWND());
    shot.SavePng(ScreenshotPath("kit", "blank_window_" + std::to_string(id)));
    EXPECT_EQ(shot.Pixel(100, 50), 0xFFFFFFu) << id;
  }
}

// --- exit code 1, in a child process ---

// The child: sets up the case named in the environment and opens a window,
// which must end the process. Skipped when run as a normal test.
TEST(LayoutFailureChild, Run) {
  const char* which = std::getenv(kCaseVariable);
  if (which == nullptr) GTEST_SKIP() << "runs only as the child of LayoutFailure tests";
  std::string name = which;
  kit::CPaintManagerUI::CloseResourceZip();
  std::string zip = MakeZip({{"main.xml", "<Window size=\"100,100\"><VerticalLayout>"},
                             {"wrapper.xml", "<Window><VerticalLayout><Include source=\"gone.xml\"/></VerticalLayout></Window>"}});
  if (name != "garbage_resource") kit::CPaintManagerUI::SetResourceZip(zip.data(), zip.size());
  TestWindow window(name == "broken_layout" ? "main.xml"
                    : name == "missing_include" ? "wrapper.xml"
                    : name == "missing_file" ? "absent.xml"
                                               : "res.xml",
                    name == "garbage_resource" ? kit::ResourceType::kZipResource : kit::ResourceType::kFile,
                    153);
  window.Open();
  std::exit(0);  // not reached when the kit ends the process as it should
}

struct ChildResult {
  bool sawBox = false;
  std::string boxText;
  DWORD exitCode = 0;
};

BOOL CALLBACK CollectStaticText(HWND child, LPARAM out) {
  char cls[32] = {}, text[512] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0) {
    *reinterpret_cast<std::string*>(out) += text;
  }
  return TRUE;
}

struct BoxSearch {
  DWORD pid;
  HWND box;
};

BOOL CALLBACK FindBoxOf(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char cls[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (pid == search->pid && std::string(cls) == "#32770" && IsWindowVisible(window)) {
    search->box = window;
    return FALSE;
  }
  return TRUE;
}

ChildResult RunChild(const char* which) {
  ChildResult result;
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string command = std::string("\"") + exe + "\" --gtest_filter=LayoutFailureChild.Run";
  SetEnvironmentVariableA(kCaseVariable, which);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA(kCaseVariable, nullptr);
  if (!started) return result;
  win::UniqueHandle process(pi.hProcess), thread(pi.hThread);

  BoxSearch search{pi.dwProcessId, nullptr};
  PumpUntil([&] {
    EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&search));
    return search.box != nullptr || WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
  }, 30000);
  if (search.box) {
    result.sawBox = true;
    EnumChildWindows(search.box, CollectStaticText, reinterpret_cast<LPARAM>(&result.boxText));
    HWND ok = GetDlgItem(search.box, IDOK);
    RECT r;
    GetWindowRect(ok, &r);
    SetForegroundWindow(search.box);
    RunInput({MoveTo(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), Press(), Release()});
  }
  if (WaitForSingleObject(process.get(), 15000) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 99);
    WaitForSingleObject(process.get(), 5000);
  }
  GetExitCodeProcess(process.get(), &result.exitCode);
  return result;
}

TEST(LayoutFailure, UnreadableLayoutShowsAnErrorBoxAndExitsWithOne) {
  struct Case {
    const char* which;
    const char* file;  // named in the box
  } cases[] = {
      {"broken_layout", "main.xml"},
      {"missing_include", "gone.xml"},
      {"missing_file", "absent.xml"},
      {"garbage_resource", "res.xml"},
  };
  for (const auto& c : cases) {
    ChildResult r = RunChild(c.which);
    EXPECT_TRUE(r.sawBox) << c.which;
    EXPECT_EQ(r.boxText, kit::UnreadableLayoutMessage(c.file)) << c.which;
    EXPECT_EQ(r.exitCode, 1u) << c.which;
  }
}

}  // namespace
