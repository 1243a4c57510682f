#include "tests/support/install_run_fixture.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/identity/product_identity.h"
#include "engine/install_thread_body.h"
#include "settings/build_settings.h"
#include "tests/support/service_kit.h"
#include "win/reg_key.h"
#include "win/unique_handle.h"

namespace {

// kill_point_child's exit code when it ended itself at the point.
constexpr DWORD kKilledAtPoint = 99;
constexpr DWORD kKillPointChildMs = 120000;

std::string CommonFolder(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

std::string EnvironmentValue(const char* name) {
  char buf[MAX_PATH + 1] = {};
  GetEnvironmentVariableA(name, buf, sizeof buf);
  return buf;
}

}  // namespace

void RecordingWindow::OnInstallProgress(int value, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex);
  progress.push_back(value);
  texts.push_back(text);
}

void RecordingWindow::OnInstallStatus(InstallStatus status) {
  std::lock_guard<std::mutex> lock(mutex);
  statuses.push_back(static_cast<int>(status));
}

void RecordingWindow::OnInstallEnded(InstallOutcome outcome) {
  std::lock_guard<std::mutex> lock(mutex);
  ended.push_back(outcome);
}

size_t RecordingWindow::Count(const std::vector<int>& of) {
  std::lock_guard<std::mutex> lock(mutex);
  return of.size();
}

std::string ReadValue(const std::string& key, const char* name) {
  win::RegKey k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, k.put()) !=
      ERROR_SUCCESS) {
    return "<no key>";
  }
  char buf[1024] = {};
  DWORD size = sizeof buf - 1;
  if (RegQueryValueExA(k.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size) !=
      ERROR_SUCCESS) {
    return "<no value>";
  }
  return buf;
}

std::map<std::string, std::string> Snapshot(const std::string& folder,
                                            const std::string& prefix) {
  std::map<std::string, std::string> found;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return found;
  do {
    const std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      found[prefix + name + "\\"] = "<folder>";
      for (const auto& inner : Snapshot(folder + "\\" + name, prefix + name + "\\")) {
        found.insert(inner);
      }
    } else {
      found[prefix + name] = ReadFileBytes(folder + "\\" + name);
    }
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return found;
}

std::string DesktopLink() {
  return CommonFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\Corvanta Chatrion Transfer.lnk";
}

std::string StartMenuLink() {
  return CommonFolder(CSIDL_COMMON_STARTMENU) + "\\Corvanta Chatrion Transfer.lnk";
}

void ForgetInstalledProduct() {
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, ProductRegistryKey().c_str(), KEY_WOW64_32KEY, 0);
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, UninstallRegistryKey().c_str(), KEY_WOW64_32KEY, 0);
  DeleteFileA(DesktopLink().c_str());
  DeleteFileA(StartMenuLink().c_str());
}

std::string VersionAnswer(const std::string& path, const std::string& version) {
  return std::string("{\"code\":0,\"durl\":\"https://") + corvanta::settings::kDownloadHost +
         path + "\",\"newver\":\"" + version + "\"}";
}

bool EndsAtKillPoint(const std::string& child, const std::string& base, const std::string& point) {
  std::string command = "\"" + WindowsPathOf(child) + "\" \"" + base + "\" \"" + point + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  win::UniqueHandle running(process.hProcess);
  win::UniqueHandle thread(process.hThread);
  if (WaitForSingleObject(running.get(), kKillPointChildMs) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  return GetExitCodeProcess(running.get(), &code) && code == kKilledAtPoint;
}

InstallRunFixture::InstallRunFixture()
    : originalTmp_(EnvironmentValue("TMP")), originalTemp_(EnvironmentValue("TEMP")) {}

void InstallRunFixture::SetUp() {
  ASSERT_TRUE(kit::Reset());
  ForgetInstalledProduct();
  ASSERT_TRUE(CreateDirectoryA((temp / "tmp").c_str(), nullptr));
  // The archive goes to the temporary folder: give the run one of its own.
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", (temp / "tmp").c_str()));
  ASSERT_TRUE(SetEnvironmentVariableA("TEMP", (temp / "tmp").c_str()));
  kit::Route ok;
  ok.body = "{\"code\":0,\"msg\":\"ok\"}";
  ASSERT_TRUE(kit::SetRoute("/install_start", ok));
  ASSERT_TRUE(kit::SetRoute("/install_end", ok));
}

void InstallRunFixture::TearDown() {
  SetEnvironmentVariableA("TMP", originalTmp_.c_str());
  SetEnvironmentVariableA("TEMP", originalTemp_.c_str());
  ForgetInstalledProduct();
}

InstallOutcome InstallRunFixture::RunInstallation(
    const std::function<void(Install&)>& whileRunning, CheckpointHook checkpoint) {
  Install install(base.path(), window, log);
  if (wholeArchive) install.RequireWholeArchive();
  install.SetCheckpointHook(std::move(checkpoint));
  std::thread worker(InstallThreadBody, std::ref(install));
  if (whileRunning) whileRunning(install);
  worker.join();
  version = install.Version();
  EXPECT_EQ(window.ended.size(), 1u);
  return window.ended.empty() ? InstallOutcome::kCancelled : window.ended.back();
}

std::vector<std::string> InstallRunFixture::TempFiles() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((temp / "tmp\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string n = fd.cFileName;
    if (n != "." && n != "..") names.push_back(n);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

std::string InstallRunFixture::ProductFolder() const { return ProductFolderOf(base.path()); }

std::string InstallRunFixture::StagingFolder() const { return base / "Corvanta.stage"; }
