#include "engine/system/terminate_processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <vector>

#include "tests/support/temp_dir.h"
#include "win/unique_handle.h"

namespace {

const DWORD kTerminatedExitCode = 0xFFFFFFFF;

std::string SleeperPath() { return WindowsPathOf(SLEEPER_EXE); }

std::string OwnFileName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string full = path;
  return full.substr(full.rfind('\\') + 1);
}

bool InSnapshot(DWORD processId) {
  win::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == processId && entry.szExeFile[0]) return true;
  }
  return false;
}

// A copy of the sleeper running under a given file name, each in a folder of
// its own so that ADB.EXE and adb.exe can coexist. Terminated on destruction.
class RunningCopy {
 public:
  RunningCopy(const TempDir& dir, const std::string& fileName) : name_(fileName) {
    static int counter = 0;
    const std::string folder = dir / std::to_string(counter++);
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string exe = folder + "\\" + fileName;
    if (!CopyFileA(SleeperPath().c_str(), exe.c_str(), FALSE)) return;
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // The application name is given so that names not ending in .exe start too.
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &info))
      return;
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    id_ = info.dwProcessId;
    for (int i = 0; i < 200 && !InSnapshot(id_); ++i) Sleep(50);
  }
  ~RunningCopy() {
    if (running()) TerminateProcess(process_.get(), 0);
  }

  const std::string& name() const { return name_; }
  bool started() const { return process_ && InSnapshot(id_); }
  bool running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }
  bool EndsWithinSeconds(int seconds) const {
    return WaitForSingleObject(process_.get(), seconds * 1000) == WAIT_OBJECT_0;
  }
  DWORD exitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

 private:
  std::string name_;
  win::UniqueHandle process_;
  DWORD id_ = 0;
};

struct Copy {
  const char* fileName;
  bool terminated;
};

const Copy kAdbLikeCopies[] = {
    {"adb.exe", true},      {"myadb.exe", true}, {"ADB.EXE", true},
    {"adb.exe.bak", true},  {"adb.ex.exe", false}, {"bad.exe", false},
};

class TerminateProcessesByNameTest : public testing::TestWithParam<const char*> {};

}  // namespace

// However the target is written, exactly the copies whose lower-cased name
// contains "adb.exe" end, with exit code -1.
TEST_P(TerminateProcessesByNameTest, EndsExactlyTheMatchingProcesses) {
  TempDir dir;
  std::vector<std::unique_ptr<RunningCopy>> copies;
  for (const Copy& copy : kAdbLikeCopies) {
    copies.push_back(std::make_unique<RunningCopy>(dir, copy.fileName));
    ASSERT_TRUE(copies.back()->started()) << copy.fileName;
  }

  const std::vector<StoppedProcess> stopped = TerminateProcessesByName(GetParam());

  // The call returns once they have ended: the files they held are closed.
  for (size_t i = 0; i < copies.size(); ++i) {
    if (kAdbLikeCopies[i].terminated) {
      EXPECT_FALSE(copies[i]->running()) << copies[i]->name() << " still running";
    }
  }
  size_t told = 0;
  for (const StoppedProcess& process : stopped) {
    if (!process.terminated) continue;
    ++told;
    EXPECT_TRUE(process.ended) << process.name;
    EXPECT_LT(process.waitedMs, 5000u) << process.name;
  }
  EXPECT_GE(told, 4u);
  for (size_t i = 0; i < copies.size(); ++i) {
    if (!kAdbLikeCopies[i].terminated) continue;
    ASSERT_TRUE(copies[i]->EndsWithinSeconds(10)) << copies[i]->name();
    EXPECT_EQ(copies[i]->exitCode(), kTerminatedExitCode) << copies[i]->name();
  }
  for (size_t i = 0; i < copies.size(); ++i) {
    if (kAdbLikeCopies[i].terminated) continue;
    EXPECT_TRUE(copies[i]->running()) << copies[i]->name();
  }
}

INSTANTIATE_TEST_SUITE_P(TargetSpellings, TerminateProcessesByNameTest,
                         testing::Values("adb.exe", "ADB.EXE", "C:\\Android\\Tools\\Adb.Exe"));

// A copy named like this test exe shows the name does match; the test
// process itself must survive to report.
TEST(TerminateProcessesByName, NeverEndsTheCallingProcess) {
  TempDir dir;
  const std::string own = OwnFileName();
  RunningCopy twin(dir, own);
  ASSERT_TRUE(twin.started());

  TerminateProcessesByName(own);
  EXPECT_TRUE(twin.EndsWithinSeconds(10));
  // A part of the own name in upper case, given with a path.
  std::string part = own.substr(2);
  for (char& c : part) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  TerminateProcessesByName("D:\\elsewhere\\" + part);
}

TEST(TerminateProcessesByName, NothingMatchingEndsNothing) {
  TempDir dir;
  RunningCopy bystander(dir, "bystander.exe");
  ASSERT_TRUE(bystander.started());
  TerminateProcessesByName("no-such-program-name.exe");
  EXPECT_TRUE(bystander.running());
}
