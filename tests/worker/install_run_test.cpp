// Whole installations against the local services: the kit plays version
// service, download server and telemetry service on the compiled-in hosts.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/build_settings.h"
#include "engine/install.h"
#include "engine/install_observer.h"
#include "engine/install_thread_body.h"
#include "engine/product_identity.h"
#include "tests/support/links.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"
#include "win/reg_key.h"

namespace {

const char kArchivePath[] = "/products/corvanta-chatrion-transfer.zip";

std::string BinaryDir() { return std::getenv("CORVANTA_BINARY_DIR"); }
std::string ProductArchive() { return BinaryDir() + "/product/corvanta-chatrion-transfer.zip"; }
std::string NoExecutableArchive() { return BinaryDir() + "/tests/worker/no-executable.zip"; }
std::string DownloadUrl(const std::string& path) {
  return std::string("https://") + corvanta::settings::kDownloadHost + path;
}

class RecordingWindow : public InstallObserver {
 public:
  void SetProductFolder(const std::string& folder) override { productFolder = folder; }
  void OnInstallProgress(int value, const std::string& text) override {
    progress.push_back(value);
    texts.push_back(text);
  }
  void OnInstallStatus(int code) override { statuses.push_back(code); }

  std::string productFolder;
  std::vector<int> progress;
  std::vector<std::string> texts;
  std::vector<int> statuses;
};

std::string CommonFolder(int csidl) {
  char path[MAX_PATH] = {};
  // SHGFP_TYPE_CURRENT asks for where the folder is now, which can differ from its default place
  // if it has been redirected.
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}
std::string DesktopLink() {
  return CommonFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\Corvanta Chatrion Transfer.lnk";
}
std::string StartMenuLink() {
  return CommonFolder(CSIDL_COMMON_STARTMENU) + "\\Corvanta Chatrion Transfer.lnk";
}

// Reads the 32-bit view of the registry, the same view that ForgetInstalledProduct clears. A
// missing key and a missing value give different marker texts, so a test can insist that a failed
// run left no key at all, not merely a key without the value.
std::string ReadValue(const std::string& key, const char* name) {
  win::RegKey k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, k.put()) !=
      ERROR_SUCCESS) {
    return "<no key>";
  }
  char buf[1024] = {};
  // One byte is held back, so the zeroed buffer still ends the text when the stored value has no
  // terminator of its own.
  DWORD size = sizeof buf - 1;
  if (RegQueryValueExA(k.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size) !=
      ERROR_SUCCESS) {
    return "<no value>";
  }
  return buf;
}

// The registry keys and links belong to the whole machine and outlive a test, so they are removed
// both before and after it. The results are ignored because there is often nothing to delete.
void ForgetInstalledProduct() {
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, ProductRegistryKey().c_str(), KEY_WOW64_32KEY, 0);
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, UninstallRegistryKey().c_str(), KEY_WOW64_32KEY, 0);
  DeleteFileA(DesktopLink().c_str());
  DeleteFileA(StartMenuLink().c_str());
}

class InstallRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit::Reset());
    ForgetInstalledProduct();
    ProductIdentity.version = "0.0.1";
    ASSERT_TRUE(CreateDirectoryA((temp / "tmp").c_str(), nullptr));
    // The archive goes to the temporary folder: give the run one of its own.
    ASSERT_TRUE(SetEnvironmentVariableA("TMP", (temp / "tmp").c_str()));
    ASSERT_TRUE(SetEnvironmentVariableA("TEMP", (temp / "tmp").c_str()));
    kit::Route ok;
    ok.body = "{\"code\":0,\"msg\":\"ok\"}";
    ASSERT_TRUE(kit::SetRoute("/install_start", ok));
    ASSERT_TRUE(kit::SetRoute("/install_end", ok));
  }
  void TearDown() override {
    SetEnvironmentVariableA("TMP", originalTmp.c_str());
    SetEnvironmentVariableA("TEMP", originalTemp.c_str());
    ForgetInstalledProduct();
    Install::Instance().progressCallback = nullptr;
    Install::Instance().statusCallback = nullptr;
  }

  void AnswerVersion(const std::string& body) {
    kit::Route r;
    r.body = body;
    ASSERT_TRUE(kit::SetRoute("/getversion", r));
  }
  void Serve(const std::string& path, const std::string& file) {
    kit::Route r;
    r.file = file;
    ASSERT_TRUE(kit::SetRoute(path, r));
  }
  void Fail(const std::string& path) {  // headers, then the connection drops
    kit::Route r;
    r.mode = "close_mid";
    r.size = 1;
    ASSERT_TRUE(kit::SetRoute(path, r));
  }

  void RunInstallation() {
    std::thread worker(InstallThreadBody, &window, base.path());
    worker.join();
  }

  // A run must send exactly one end report, whether it finishes, fails or is cancelled. With none
  // the text is empty, so the pattern check that follows fails instead of reading from an empty
  // list.
  std::string EndReport() {
    auto seen = kit::Requests("/install_end");
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? std::string() : seen[0].body;
  }

  std::vector<std::string> TempFiles() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((temp / "tmp\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      std::string n = fd.cFileName;
      if (n != "." && n != "..") names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
  }

  std::string ProductFolder() { return ProductFolderOf(base.path()); }

  static std::string Env(const char* name) {
    char buf[MAX_PATH + 1] = {};
    GetEnvironmentVariableA(name, buf, sizeof buf);
    return buf;
  }

  const std::string originalTmp = Env("TMP");
  const std::string originalTemp = Env("TEMP");
  TempDir base;
  TempDir temp;
  RecordingWindow window;
};

TEST_F(InstallRunTest, SuccessfulInstallation) {
  AnswerVersion("{\"code\":0,\"durl\":\"" + DownloadUrl("/products/v2.zip") +
                "\",\"newver\":\"2.3.4\"}");
  Serve("/products/v2.zip", ProductArchive());

  RunInstallation();

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(window.productFolder, ProductFolder());
  EXPECT_EQ(ChosenBaseFolder, base.path());
  ASSERT_FALSE(window.progress.empty());
  for (size_t i = 0; i < window.progress.size(); ++i) {
    EXPECT_GE(window.progress[i], 5);
    EXPECT_LE(window.progress[i], 85);
    EXPECT_EQ(window.texts[i], "");
  }

  const std::string folder = ProductFolder();
  EXPECT_TRUE(FileExists(ExecutablePathOf(folder)));
  EXPECT_TRUE(FileExists(folder + "\\readme.txt"));
  EXPECT_TRUE(FileExists(folder + "\\resources\\strings.ini"));
  EXPECT_TRUE(FileExists(DesktopLink()));
  EXPECT_TRUE(FileExists(StartMenuLink()));

  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "2.3.4");
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "InstallDir"), base.path());
  EXPECT_EQ(ReadValue(UninstallRegistryKey(), "DisplayVersion"), "2.3.4");
  EXPECT_EQ(ReadValue(UninstallRegistryKey(), "InstallLocation"), folder);

  auto start = kit::Requests("/install_start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].body, "system=win&lang=en");
  EXPECT_EQ(start[0].listener, "https");
  EXPECT_TRUE(std::regex_match(EndReport(), std::regex(
      "status=0&tm=[0-9]+&system=win&error=success&lang=en")));
  auto version = kit::Requests("/getversion");
  ASSERT_EQ(version.size(), 1u);
  EXPECT_EQ(version[0].listener, "http");
  EXPECT_EQ(version[0].body, "en=en&myver=0.0.0&sysver=win");

  EXPECT_TRUE(TempFiles().empty());
  EXPECT_TRUE(kit::Requests(kArchivePath).empty());
}

TEST_F(InstallRunTest, VersionServiceDownMeansFiveAttemptsThenTheFallbackAddress) {
  kit::Route refused;
  refused.status = 503;
  refused.body = "Service Unavailable";
  ASSERT_TRUE(kit::SetRoute("/getversion", refused));
  Serve(kArchivePath, ProductArchive());

  const ULONGLONG start = GetTickCount64();
  RunInstallation();
  const ULONGLONG took = GetTickCount64() - start;

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(kit::Requests("/getversion").size(), 5u);
  EXPECT_EQ(kit::Requests(kArchivePath).size(), 1u);
  // Five pauses of 1000 ms, the pause after the download, the one in registration.
  EXPECT_GE(took, 6500u);
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "0.0.1");
  EXPECT_EQ(ReadValue(UninstallRegistryKey(), "DisplayVersion"), "0.0.1");
}

TEST_F(InstallRunTest, FailedArchiveAddressIsRetriedOnceFromTheFallback) {
  AnswerVersion("{\"code\":0,\"durl\":\"" + DownloadUrl("/products/broken.zip") +
                "\",\"newver\":\"3.0.0\"}");
  Fail("/products/broken.zip");
  Serve(kArchivePath, ProductArchive());

  RunInstallation();

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(kit::Requests("/products/broken.zip").size(), 1u);
  EXPECT_EQ(kit::Requests(kArchivePath).size(), 1u);
  EXPECT_TRUE(FileExists(ExecutablePathOf(ProductFolder())));
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "3.0.0");
}

TEST_F(InstallRunTest, BothDownloadsFailingLeaveTheEarlierInstallationAlone) {
  const std::string folder = ProductFolder();
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(folder + "\\.lifile", "09"));
  ASSERT_TRUE(WriteFileBytes(folder + "\\old.dll", "old"));
  AnswerVersion("{\"code\":0,\"durl\":\"" + DownloadUrl("/products/broken.zip") + "\"}");
  Fail("/products/broken.zip");
  Fail(kArchivePath);

  RunInstallation();

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, -2}));
  EXPECT_TRUE(std::regex_match(EndReport(), std::regex(
      "status=1&tm=[0-9]+&system=win&error=Failure when receiving data from the peer "
      "\\[file no exist\\]"
      "&lang=en")));
  EXPECT_EQ(ReadFileBytes(folder + "\\.lifile"), "09");
  EXPECT_EQ(ReadFileBytes(folder + "\\old.dll"), "old");
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "<no key>");
}

TEST_F(InstallRunTest, ErrorPageFromTheDownloadServerFailsAtExtraction) {
  AnswerVersion("{\"code\":0,\"durl\":\"" + DownloadUrl("/products/gone.zip") + "\"}");

  RunInstallation();

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, -3}));
  std::smatch m;
  const std::string body = EndReport();
  ASSERT_TRUE(std::regex_match(body, m, std::regex(
      "status=1&tm=[0-9]+&system=win&error=(OpenZip error code 02 .*)"
      "GetLastError\\(\\):(-?[0-9]+) size ([0-9]+)&lang=en")))
      << body;
  EXPECT_NE(m[1].str().find("Couldn't create/open file"), std::string::npos);
  // The page the kit sends for an unknown path.
  EXPECT_GT(std::stoul(m[3].str()), 100u);
  EXPECT_LT(std::stoul(m[3].str()), 400u);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(InstallRunTest, ArchiveWithoutTheExecutableFailsAndIsDeleted) {
  Serve(kArchivePath, NoExecutableArchive());
  AnswerVersion("{\"code\":0,\"durl\":\"" + DownloadUrl(kArchivePath) + "\"}");

  RunInstallation();

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, -3}));
  EXPECT_TRUE(std::regex_match(EndReport(), std::regex(
      "status=1&tm=[0-9]+&system=win&error=unzip error 03GetLastError\\(\\):-?[0-9]+ size "
      "[0-9]+&lang=en")));
  EXPECT_TRUE(FileExists(ProductFolder() + "\\readme.txt"));
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_FALSE(FileExists(DesktopLink()));
}

TEST_F(InstallRunTest, PreservedUserFilesSurviveAReinstall) {
  const std::string folder = ProductFolder();
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((folder + "\\resources").c_str(), nullptr));
  for (const char* name : {"set.ini", "hw.db", "update.zip", "resources\\set.ini"}) {
    ASSERT_TRUE(WriteFileBytes(folder + "\\" + name, std::string("user data of ") + name));
  }
  ASSERT_TRUE(WriteFileBytes(folder + "\\old.dll", "old"));
  ASSERT_TRUE(WriteFileBytes(folder + "\\readme.txt", "old readme"));
  AnswerVersion("{\"code\":0,\"durl\":\"" + DownloadUrl(kArchivePath) + "\",\"newver\":\"2\"}");
  Serve(kArchivePath, ProductArchive());

  RunInstallation();

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  for (const char* name : {"set.ini", "hw.db", "update.zip", "resources\\set.ini"}) {
    EXPECT_EQ(ReadFileBytes(folder + "\\" + name), std::string("user data of ") + name);
  }
  EXPECT_FALSE(FileExists(folder + "\\old.dll"));
  EXPECT_NE(ReadFileBytes(folder + "\\readme.txt"), "old readme");
}

// The name the run gives its archive in second t: the generator is seeded
// with the time, so anyone who can write the temporary folder can guess it.
std::string ArchiveNameAt(time_t t) {
  // 26 small letters, 26 capitals and 11 digits make the 63 used below, because 0 stands at both
  // ends of the digits. Alphabet, length and order of the draws must match those of the run, or
  // the names worked out here would be different ones.
  static const char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890";
  // Seeding again restarts the sequence, so the same second gives the same twelve characters
  // however often this is called.
  std::srand(static_cast<unsigned>(t));
  std::string name;
  for (int i = 0; i < 12; ++i) name += kAlphabet[std::rand() % 63];
  return name + ".zip";
}

TEST_F(InstallRunTest, LinkPlantedAtTheArchiveNameIsNeitherWrittenNorDeleted) {
  TempDir outside;
  ASSERT_TRUE(WriteFileBytes(outside / "victim.dll", "precious"));
  const time_t now = std::time(nullptr);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(MakeSymbolicLink(temp / ("tmp\\" + ArchiveNameAt(now + i)),
                                 outside / "victim.dll", false));
  }
  AnswerVersion("{\"code\":0,\"durl\":\"" + DownloadUrl(kArchivePath) + "\"}");
  Serve(kArchivePath, ProductArchive());

  RunInstallation();

  // The taken name fails both downloads; what lies there is no archive.
  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, -3}));
  EXPECT_EQ(ReadFileBytes(outside / "victim.dll"), "precious");
  EXPECT_EQ(kit::Requests(kArchivePath).size(), 2u);
}

}  // namespace
