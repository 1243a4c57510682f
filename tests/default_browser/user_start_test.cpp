// Starts for the user: through the desktop shell (its parent is the shell's
// process, explorer.exe), and directly when no shell answers; neither hands
// the child a handle of this process, even an inheritable one. Under Wine
// every process gets the same token, so the rights the child runs with
// cannot be told apart here.
#include "desktop/user_start.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "desktop/direct_start.h"
#include "tests/support/desktop_shell.h"
#include "tests/support/temp_dir.h"
#include "win/com_ptr.h"
#include "win/unique_handle.h"

namespace {

const char kRecorderName[] = "start recorder.exe";  // a blank: the path must stay quoted

std::string Hex(HANDLE h) {
  char text[32];
  std::snprintf(text, sizeof text, "%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(h)));
  return text;
}

class UserStartTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(com_.result()));
    ASSERT_TRUE(CopyFileA(WindowsPathOf(RECORDER_EXE).c_str(), recorder_.c_str(), FALSE));
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    probe_.reset(CreateFileA((dir_ / "inherit-probe.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                             &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(probe_.valid());
    arguments_ = "--probe-handle=" + Hex(probe_.get()) + " --page \"a b\"";
  }

  // The recorder's two lines once it has written them (up to 30 s).
  std::pair<std::string, std::string> Recorded() {
    for (int i = 0; i < 300 && ReadFileBytes(dir_ / "command-lines.txt").empty(); ++i) Sleep(100);
    auto line = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    return {line(ReadFileBytes(dir_ / "command-lines.txt")), line(ReadFileBytes(dir_ / "starts.txt"))};
  }

  win::ComApartment com_;
  TempDir dir_;
  TempDir work_;
  std::string recorder_ = dir_ / kRecorderName;
  win::UniqueHandle probe_;
  std::string arguments_;
};

}  // namespace

TEST_F(UserStartTest, TheDesktopShellStartsItInItsFolderWithNothingInherited) {
  ASSERT_TRUE(WaitForDesktopShell());
  const StartOutcome start = StartForUser(recorder_, arguments_, work_.path());
  ASSERT_EQ(start.route, StartRoute::kDesktopShell) << DescribeStart(start);
  EXPECT_EQ(DescribeStart(start), "through the desktop shell");

  const auto [commandLine, how] = Recorded();
  EXPECT_EQ(commandLine, "\"" + recorder_ + "\" " + arguments_);
  EXPECT_EQ(how, "parent=explorer.exe cwd=" + work_.path() + " handle=not inherited");
}

// The fallback's own start, and, to show that the probe sees an inherited
// handle, the same start with inheritance on.
TEST_F(UserStartTest, TheDirectStartInheritsNothing) {
  for (const bool inheritHandles : {false, true}) {
    SCOPED_TRACE(inheritHandles ? "inheritance on" : "without inheritance");
    RemoveTree(dir_ / "command-lines.txt");
    RemoveTree(dir_ / "starts.txt");
    const std::string commandLine = "\"" + recorder_ + "\" " + arguments_;
    if (inheritHandles) {
      std::string line = commandLine;
      STARTUPINFOA startup = {};
      startup.cb = sizeof startup;
      PROCESS_INFORMATION info = {};
      ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                 work_.path().c_str(), &startup, &info));
      win::UniqueHandle process(info.hProcess), thread(info.hThread);
    } else {
      ASSERT_EQ(StartWithoutInheritance(commandLine, work_.path()), 0u);
    }
    const auto [recorded, how] = Recorded();
    EXPECT_EQ(recorded, commandLine);
    EXPECT_EQ(how, "parent=default_browser_test.exe cwd=" + work_.path() + " handle=" +
                       (inheritHandles ? "inherited" : "not inherited"));
  }
}

// Wine's desktop process stays up once a window has been shown, so a
// session without a shell is stood in for by a shell that does not answer,
// as CoCreateInstance does without Explorer, and by one that refuses.
namespace {
DesktopShellStart NoShell(const std::string&, const std::string&, const std::string&) {
  return {false, static_cast<HRESULT>(0x80040154)};  // REGDB_E_CLASSNOTREG
}
DesktopShellStart RefusingShell(const std::string&, const std::string&, const std::string&) {
  return {true, E_ACCESSDENIED};
}
}  // namespace

TEST_F(UserStartTest, WithoutAShellItStartsDirectlyWithNothingInherited) {
  const StartOutcome start = StartForUser(recorder_, arguments_, work_.path(), NoShell);
  ASSERT_EQ(start.route, StartRoute::kDirect) << DescribeStart(start);
  EXPECT_EQ(DescribeStart(start), "directly, no desktop shell answered (0x80040154)");
  const auto [commandLine, how] = Recorded();
  EXPECT_EQ(commandLine, "\"" + recorder_ + "\" " + arguments_);
  EXPECT_EQ(how, "parent=default_browser_test.exe cwd=" + work_.path() + " handle=not inherited");

  const StartOutcome missing = StartForUser(dir_ / "missing.exe", "", work_.path(), NoShell);
  EXPECT_EQ(missing.route, StartRoute::kDirectFailed);
  EXPECT_EQ(missing.directError, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
}

TEST_F(UserStartTest, AShellThatRefusesIsNotBypassed) {
  const StartOutcome start = StartForUser(recorder_, arguments_, work_.path(), RefusingShell);
  EXPECT_EQ(start.route, StartRoute::kShellRefused);
  Sleep(1000);
  EXPECT_EQ(ReadFileBytes(dir_ / "command-lines.txt"), "");
}

TEST(UserStartWords, EveryRouteIsDescribed) {
  StartOutcome o;
  o.shellResult = static_cast<long>(0x80040154);
  o.route = StartRoute::kDirect;
  EXPECT_EQ(DescribeStart(o), "directly, no desktop shell answered (0x80040154)");
  o.route = StartRoute::kDirectFailed;
  o.directError = 2;
  EXPECT_EQ(DescribeStart(o),
            "failed: no desktop shell answered (0x80040154), CreateProcess error 2");
  o.route = StartRoute::kShellRefused;
  o.shellResult = static_cast<long>(0x80070002);
  EXPECT_EQ(DescribeStart(o), "the desktop shell refused it (0x80070002)");
}
