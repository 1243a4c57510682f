// Whole installations against the local services: the kit plays version
// service, download server and telemetry service on the compiled-in hosts.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/install.h"
#include "engine/install_thread_body.h"
#include "engine/identity/product_identity.h"
#include "engine/system/registration.h"
#include "engine/installation_recovery.h"
#include "engine/run_log.h"
#include "tests/zip/zip_writer.h"
#include "tests/support/install_run_fixture.h"
#include "tests/support/links.h"
#include "tests/support/service_kit.h"
#include "tests/support/temp_dir.h"
#include "win/unique_handle.h"

namespace {

const char kArchivePath[] = "/products/corvanta-chatrion-transfer.zip";
const char kExe[] = "Corvanta Chatrion Transfer.exe";

std::string BinaryDir() { return std::getenv("CORVANTA_BINARY_DIR"); }
std::string ProductArchive() { return BinaryDir() + "/product/corvanta-chatrion-transfer.zip"; }
// The name the run gives its archive in second t: the generator is seeded
// with the time, so anyone who can write the temporary folder can guess it.
std::string ArchiveNameAt(time_t t) {
  static const char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890";
  std::srand(static_cast<unsigned>(t));
  std::string name;
  for (int i = 0; i < 12; ++i) name += kAlphabet[std::rand() % 63];
  return name + ".zip";
}

// Files of an earlier installation: the program, a library, and the user
// files that clearing spares.
const std::map<std::string, std::string> kEarlierProgram = {
    {kExe, "old program"}, {"old.dll", "old library"}, {"readme.txt", "old readme"}};
const std::map<std::string, std::string> kUserFiles = {
    {"set.ini", "user settings"}, {"hw.db", "user data"}, {"resources\\set.ini", "more settings"}};

// The rows of the failure table arrange their scenario through this fixture.
class InstallRunTest : public InstallRunFixture {
 public:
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
  void ServeBytes(const std::string& path, const std::string& bytes) {
    kit::Route r;
    r.body = bytes;
    ASSERT_TRUE(kit::SetRoute(path, r));
  }

  void MakeEarlierInstallation() {
    const std::string folder = ProductFolder();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\resources").c_str(), nullptr));
    for (const auto& file : kEarlierProgram) {
      ASSERT_TRUE(WriteFileBytes(folder + "\\" + file.first, file.second));
    }
    for (const auto& file : kUserFiles) {
      ASSERT_TRUE(WriteFileBytes(folder + "\\" + file.first, file.second));
    }
  }
  void ExpectFiles(const std::map<std::string, std::string>& files) {
    for (const auto& file : files) {
      EXPECT_EQ(ReadFileBytes(ProductFolder() + "\\" + file.first), file.second) << file.first;
    }
  }

  bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 20000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
      if (GetTickCount64() > end) return false;
      Sleep(20);
    }
    return true;
  }

  std::string EndReport() {
    auto seen = kit::Requests("/install_end");
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? std::string() : seen[0].body;
  }

  static std::map<std::string, std::string> EarlierInstallation() {
    std::map<std::string, std::string> files(kEarlierProgram.begin(), kEarlierProgram.end());
    files.insert(kUserFiles.begin(), kUserFiles.end());
    files["resources\\"] = "<folder>";
    return files;
  }
};

TEST_F(InstallRunTest, SuccessfulInstallation) {
  AnswerVersion(VersionAnswer("/products/v2.zip"));
  Serve("/products/v2.zip", ProductArchive());

  EXPECT_EQ(RunInstallation(), InstallOutcome::kFinished);

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(version, "2.3.4");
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
  auto versionRequests = kit::Requests("/getversion");
  ASSERT_EQ(versionRequests.size(), 1u);
  EXPECT_EQ(versionRequests[0].listener, "http");
  EXPECT_EQ(versionRequests[0].body, "en=en&myver=0.0.0&sysver=win");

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
  EXPECT_EQ(RunInstallation(), InstallOutcome::kFinished);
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
  AnswerVersion(VersionAnswer("/products/broken.zip", "3.0.0"));
  kit::Route cut;
  cut.mode = "close_mid";
  cut.size = 400000;
  ASSERT_TRUE(kit::SetRoute("/products/broken.zip", cut));
  Serve(kArchivePath, ProductArchive());

  EXPECT_EQ(RunInstallation(), InstallOutcome::kFinished);

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(kit::Requests("/products/broken.zip").size(), 1u);
  EXPECT_EQ(kit::Requests(kArchivePath).size(), 1u);
  EXPECT_TRUE(FileExists(ExecutablePathOf(ProductFolder())));
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "3.0.0");
  EXPECT_TRUE(TempFiles().empty());
}

// A server that cuts the archive at the same byte every time: the one
// request for the rest brings nothing, so the attempt ends there, logged,
// and the fallback address follows.
TEST_F(InstallRunTest, DownloadCutAtTheSameByteEveryTimeFallsBackAfterOneResumption) {
  const std::string archive = ReadFileBytes(ProductArchive());
  ASSERT_GT(archive.size(), 2u);
  const long long cut = static_cast<long long>(archive.size() / 2);
  AnswerVersion(VersionAnswer("/products/cutting.zip", "3.1.0"));
  kit::Route cutting;
  cutting.mode = "entity";
  cutting.body = archive;
  cutting.etag = "a1";
  cutting.cutAlways = cut;
  ASSERT_TRUE(kit::SetRoute("/products/cutting.zip", cutting));
  Serve(kArchivePath, ProductArchive());
  RunLog runLog;
  ASSERT_TRUE(runLog.Open(temp / "run.log"));
  log = &runLog;

  EXPECT_EQ(RunInstallation(), InstallOutcome::kFinished);

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  const std::vector<kit::Request> cutRequests = kit::Requests("/products/cutting.zip");
  ASSERT_EQ(cutRequests.size(), 2u);
  EXPECT_EQ(cutRequests[1].Header("Range"), "bytes=" + std::to_string(cut) + "-");
  EXPECT_EQ(kit::Requests(kArchivePath).size(), 1u);
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "3.1.0");
  const std::string text = ReadFileBytes(temp / "run.log");
  EXPECT_TRUE(std::regex_search(
      text, std::regex("download  resumed  from byte " + std::to_string(cut) +
                       ", If-Range \"a1\", HTTP 206: continued, ended at byte " +
                       std::to_string(cut) + ": Failure when receiving data from the peer")))
      << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("download  failed  \\S+/products/cutting\\.zip, "
                                                 "HTTP 206, [0-9]+ bytes in [0-9.]+ s, 1 resumptions")))
      << text;
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(InstallRunTest, PreservedUserFilesSurviveAReinstall) {
  MakeEarlierInstallation();
  AnswerVersion(VersionAnswer(kArchivePath, "2"));
  Serve(kArchivePath, ProductArchive());

  EXPECT_EQ(RunInstallation(), InstallOutcome::kFinished);

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  ExpectFiles(kUserFiles);
  EXPECT_FALSE(FileExists(ProductFolder() + "\\old.dll"));
  EXPECT_NE(ReadFileBytes(ProductFolder() + "\\readme.txt"), "old readme");
  EXPECT_NE(ReadFileBytes(ExecutablePathOf(ProductFolder())), "old program");
}

// How a run fails or is stopped, and what it must leave behind.
enum class StopPoint { kNone, kDuringVersionTries, kDuringDownload };

struct FailureRow {
  const char* label;
  std::function<void(InstallRunTest&)> arrange;
  StopPoint stop;
  InstallOutcome outcome;
  std::vector<int> statuses;
  const char* error;  // the end report's error value, as a pattern
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.label; }

// Archives made byte by byte for the rows below.
std::string ArchiveWithBrokenLaterEntry() {
  CraftedEntry broken = File("zz\\broken.txt", std::string(3000, 'b'));
  broken.wrongCrc = true;
  return CraftZip({File(kExe, "new program"), File("readme.txt", "new readme"), broken});
}
std::string ArchiveCutShort() {
  const std::string whole = CraftZip({File(kExe, std::string(5000, 'p'))});
  return whole.substr(0, whole.size() / 2);
}
std::string ArchiveWithoutExecutable() {
  return CraftZip({File("readme.txt", "new readme"), File("sub\\" + std::string(kExe), "x")});
}

class InstallFailureTest : public InstallRunTest,
                           public ::testing::WithParamInterface<FailureRow> {};

const FailureRow kFailureRows[] = {
    {"error page on both attempts",
     [](InstallRunTest& t) { t.AnswerVersion(VersionAnswer("/products/gone.zip")); },
     StopPoint::kNone, InstallOutcome::kUnpackFailed, {1, 2, 3, -3},
     "OpenZip error code 02 .*GetLastError\\(\\):-?[0-9]+ size (1[0-9][0-9]|2[0-9][0-9])"},
    {"cut body on both attempts",
     [](InstallRunTest& t) {
       t.AnswerVersion(VersionAnswer("/products/cut.zip"));
       kit::Route cut;
       cut.mode = "close_mid";
       cut.size = 400000;
       ASSERT_TRUE(kit::SetRoute("/products/cut.zip", cut));
       ASSERT_TRUE(kit::SetRoute(kArchivePath, cut));
     },
     StopPoint::kNone, InstallOutcome::kDownloadFailed, {1, 2, -2},
     "Failure when receiving data from the peer \\[file no exist\\]"},
    {"empty body",
     [](InstallRunTest& t) {
       t.AnswerVersion(VersionAnswer(kArchivePath));
       ASSERT_TRUE(kit::SetRoute(kArchivePath, kit::Route{}));
     },
     StopPoint::kNone, InstallOutcome::kDownloadFailed, {1, 2, -2},
     "download error \\[file no exist\\]"},
    {"archive that does not open",
     [](InstallRunTest& t) {
       t.AnswerVersion(VersionAnswer(kArchivePath));
       t.ServeBytes(kArchivePath, ArchiveCutShort());
     },
     StopPoint::kNone, InstallOutcome::kUnpackFailed, {1, 2, 3, -3},
     "OpenZip error code 02 .*GetLastError\\(\\):-?[0-9]+ size [0-9]+"},
    {"archive without the executable",
     [](InstallRunTest& t) {
       t.AnswerVersion(VersionAnswer(kArchivePath));
       t.ServeBytes(kArchivePath, ArchiveWithoutExecutable());
     },
     StopPoint::kNone, InstallOutcome::kUnpackFailed, {1, 2, 3, -3},
     "unzip error 03GetLastError\\(\\):2 size [0-9]+"},
    {"archive whose later entry fails",
     [](InstallRunTest& t) {
       t.AnswerVersion(VersionAnswer(kArchivePath));
       t.ServeBytes(kArchivePath, ArchiveWithBrokenLaterEntry());
     },
     StopPoint::kNone, InstallOutcome::kUnpackFailed, {1, 2, 3, -3},
     "TUnzipItem error code05GetLastError\\(\\):-?[0-9]+ size [0-9]+"},
    {"stopped during the version tries",
     [](InstallRunTest& t) {
       kit::Route refused;
       refused.status = 503;
       ASSERT_TRUE(kit::SetRoute("/getversion", refused));
       t.Serve(kArchivePath, ProductArchive());
     },
     StopPoint::kDuringVersionTries, InstallOutcome::kCancelled, {1}, "install cancelled"},
    {"stopped during the download",
     [](InstallRunTest& t) {
       t.AnswerVersion(VersionAnswer(kArchivePath));
       kit::Route slow;
       slow.mode = "chunked_slow";
       slow.size = 4 * 1024 * 1024;
       slow.rate = 16 * 1024;
       ASSERT_TRUE(kit::SetRoute(kArchivePath, slow));
     },
     StopPoint::kDuringDownload, InstallOutcome::kCancelled, {1, 2}, "install cancelled"},
};

TEST_P(InstallFailureTest, LeavesTheEarlierInstallationAndReportsTheFailure) {
  const FailureRow& row = GetParam();
  MakeEarlierInstallation();
  row.arrange(*this);

  ULONGLONG stoppedAt = 0;
  const InstallOutcome outcome = RunInstallation([&](Install& install) {
    if (row.stop == StopPoint::kNone) return;
    if (row.stop == StopPoint::kDuringVersionTries) {
      ASSERT_TRUE(WaitFor([&] { return kit::Requests("/getversion").size() >= 2; }));
    } else {
      ASSERT_TRUE(WaitFor([&] { return window.Count(window.progress) > 0; }));
    }
    stoppedAt = GetTickCount64();
    install.Cancel();
  });
  if (stoppedAt) {
    EXPECT_LT(GetTickCount64() - stoppedAt, 4000u);
  }

  EXPECT_EQ(outcome, row.outcome);
  EXPECT_EQ(window.statuses, row.statuses);
  const std::string report = EndReport();
  EXPECT_TRUE(std::regex_match(report, std::regex(std::string("status=1&tm=[0-9]+&system=win&error=") +
                                                  row.error + "&lang=en")))
      << report;
  EXPECT_EQ(Snapshot(ProductFolder()), EarlierInstallation());
  EXPECT_FALSE(FileExists(StagingFolder()));
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "<no key>");
  EXPECT_EQ(ReadValue(UninstallRegistryKey(), "DisplayName"), "<no key>");
  EXPECT_FALSE(FileExists(DesktopLink()));
  EXPECT_FALSE(FileExists(StartMenuLink()));
  EXPECT_TRUE(TempFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, InstallFailureTest, ::testing::ValuesIn(kFailureRows),
                         [](const ::testing::TestParamInfo<FailureRow>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The name the run will pick is taken before it starts, by a file that is
// held open without delete sharing or by a link to a file elsewhere: the run
// must neither write through it nor extract it, and must leave it alone.
TEST_F(InstallRunTest, TakenArchiveNameFailsTheDownloadAndIsLeftAlone) {
  for (const bool asLink : {false, true}) {
    SCOPED_TRACE(asLink ? "link" : "held-open file");
    ASSERT_TRUE(kit::Reset());
    ForgetInstalledProduct();
    window.statuses.clear();
    window.ended.clear();
    kit::Route ok;
    ok.body = "{\"code\":0,\"msg\":\"ok\"}";
    ASSERT_TRUE(kit::SetRoute("/install_start", ok));
    ASSERT_TRUE(kit::SetRoute("/install_end", ok));
    RemoveTree(ProductFolder());
    MakeEarlierInstallation();
    AnswerVersion(VersionAnswer(kArchivePath));
    Serve(kArchivePath, ProductArchive());

    // Not a TempDir: that would lie in the run's temporary folder.
    const std::string outside = base / (asLink ? "outside-link" : "outside-file");
    ASSERT_TRUE(CreateDirectoryA(outside.c_str(), nullptr));
    // What lies at the name would install as the product if it were extracted.
    ASSERT_TRUE(WriteFileBytes(outside + "\\planted.zip",
                               CraftZip({File(kExe, "planted program")})));
    std::vector<win::UniqueHandle> held;
    std::vector<std::string> planted;
    const time_t now = std::time(nullptr);
    for (int i = -1; i < 6; ++i) {
      const std::string name = ArchiveNameAt(now + i);
      if (std::find(planted.begin(), planted.end(), name) != planted.end()) continue;
      const std::string path = temp / ("tmp\\" + name);
      if (asLink) {
        ASSERT_TRUE(MakeSymbolicLink(path, outside + "\\planted.zip", false));
      } else {
        ASSERT_TRUE(WriteFileBytes(path, CraftZip({File(kExe, "planted program")})));
        held.emplace_back(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held.back().valid());
      }
      planted.push_back(name);
    }
    std::sort(planted.begin(), planted.end());

    EXPECT_EQ(RunInstallation(), InstallOutcome::kDownloadFailed);

    EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, -2}));
    EXPECT_TRUE(std::regex_match(EndReport(), std::regex(
        "status=1&tm=[0-9]+&system=win&error=Failed writing received data to "
        "disk/application \\[file no exist\\]&lang=en")));
    ExpectFiles(kEarlierProgram);
    ExpectFiles(kUserFiles);
    EXPECT_EQ(ReadFileBytes(outside + "\\planted.zip"),
              CraftZip({File(kExe, "planted program")}));
    EXPECT_EQ(TempFiles(), planted);
    EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), "<no key>");
    held.clear();
    for (const std::string& name : planted) DeleteFileA((temp / ("tmp\\" + name)).c_str());
  }
}

// The archive of the recovery and volume tests: a new program, a changed
// readme, a new file in the folder the earlier installation also has.
std::string NewVersionArchive() {
  return CraftZip({File(kExe, "new program"), File("readme.txt", "new readme"),
                   File("resources\\strings.ini", "strings")});
}
std::map<std::string, std::string> NewInstallation() {
  std::map<std::string, std::string> files = {{kExe, "new program"},
                                              {"readme.txt", "new readme"},
                                              {"resources\\", "<folder>"},
                                              {"resources\\strings.ini", "strings"}};
  files.insert(kUserFiles.begin(), kUserFiles.end());
  return files;
}

// Another program that holds the product folder open without delete
// sharing, and a file in it as a reader, for a while: a process of its own,
// ended when this object goes if it is still holding.
class FolderHolder {
 public:
  static constexpr DWORD kForever = 600000;

  bool Start(const std::string& folder, const std::string& file, DWORD holdMs) {
    static int started = 0;
    const std::string ready = "corvanta-holder-" + std::to_string(GetCurrentProcessId()) + "-" +
                              std::to_string(started++);
    win::UniqueHandle event(CreateEventA(nullptr, TRUE, FALSE, ready.c_str()));
    std::string command = "\"" + WindowsPathOf(FOLDER_HOLDER) + "\" \"" + folder + "\" \"" +
                          file + "\" " + ready + " " + std::to_string(holdMs);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!event || !CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &info)) {
      return false;
    }
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    const HANDLE either[] = {event.get(), process_.get()};
    return WaitForMultipleObjects(2, either, FALSE, 20000) == WAIT_OBJECT_0;
  }
  ~FolderHolder() {
    if (!process_) return;
    TerminateProcess(process_.get(), 0);
    WaitForSingleObject(process_.get(), 10000);
  }

 private:
  win::UniqueHandle process_;
};

std::vector<std::string> LogLinesWith(const std::string& log, const std::string& part) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < log.size();) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    if (line.find(part) != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The product folder is held by another program from the moment the run has
// stopped the product: the switch waits, its earlier installation whole,
// until the holder lets go, the wait's bound passes or the run is stopped.
struct HeldFolderRow {
  const char* label;
  DWORD holdMs;
  bool stopWhileWaiting;
  InstallOutcome outcome;
  std::vector<int> statuses;
  const char* report;  // the end report's status and error values, as a pattern
  DWORD shortestMs;    // from the product's stop to the run's end
  DWORD longestMs;
};

void PrintTo(const HeldFolderRow& row, std::ostream* os) { *os << row.label; }

class HeldFolderTest : public InstallRunTest,
                       public ::testing::WithParamInterface<HeldFolderRow> {};

// The wait's bound is thirty seconds; the run ends a few seconds after it.
const HeldFolderRow kHeldFolderRows[] = {
    {"let go after three seconds", 3000, false, InstallOutcome::kFinished,
     {1, 2, 3, 6, 4, 5, 10}, "status=0&tm=[0-9]+&system=win&error=success", 3000, 20000},
    {"never let go", FolderHolder::kForever, false, InstallOutcome::kUnpackFailed,
     {1, 2, 3, 6, -3},
     "status=1&tm=[0-9]+&system=win&error=unzip error 03 \\[switch refused\\]"
     "( \\[held by [^]]+\\])?GetLastError\\(\\):(5|32) size [0-9]+",
     30000, 40000},
    {"stopped while waiting", FolderHolder::kForever, true, InstallOutcome::kCancelled,
     {1, 2, 3, 6}, "status=1&tm=[0-9]+&system=win&error=install cancelled", 0, 8000},
};

TEST_P(HeldFolderTest, SwitchWaitsForTheHolder) {
  const HeldFolderRow& row = GetParam();
  MakeEarlierInstallation();
  AnswerVersion(VersionAnswer(kArchivePath, "2.0.0"));
  ServeBytes(kArchivePath, NewVersionArchive());
  RunLog runLog;
  ASSERT_TRUE(runLog.Open(temp / "run.log"));
  log = &runLog;

  FolderHolder holder;
  ULONGLONG stoppedAt = 0;
  const InstallOutcome outcome = RunInstallation(
      [&](Install& install) {
        if (!row.stopWhileWaiting) return;
        ASSERT_TRUE(WaitFor([&] {
          std::lock_guard<std::mutex> lock(window.mutex);
          return std::count(window.statuses.begin(), window.statuses.end(), 6) > 0;
        }));
        install.Cancel();
      },
      [&](const std::string& point) {
        if (point != "stopped") return;
        ASSERT_TRUE(holder.Start(ProductFolder(), ProductFolder() + "\\old.dll", row.holdMs));
        stoppedAt = GetTickCount64();
      });
  const ULONGLONG took = GetTickCount64() - stoppedAt;

  EXPECT_EQ(outcome, row.outcome);
  EXPECT_EQ(window.statuses, row.statuses);
  const std::string report = EndReport();
  EXPECT_TRUE(std::regex_match(report, std::regex(std::string(row.report) + "&lang=en"))) << report;
  EXPECT_GE(took, row.shortestMs);
  EXPECT_LE(took, row.longestMs);
  EXPECT_EQ(Snapshot(ProductFolder()), row.outcome == InstallOutcome::kFinished
                                           ? NewInstallation()
                                           : EarlierInstallation());
  EXPECT_FALSE(FileExists(StagingFolder()));
  EXPECT_TRUE(TempFiles().empty());

  const std::string text = ReadFileBytes(runLog.path());
  const std::vector<std::string> refusals = LogLinesWith(text, "  in use  switch  attempt ");
  // A stop may come at the first pause already.
  EXPECT_GE(refusals.size(), row.stopWhileWaiting ? 1u : 2u) << text;
  for (const std::string& line : refusals) {
    EXPECT_TRUE(std::regex_search(line, std::regex("refused with error (5|32) after [0-9]+ ms")))
        << line;
  }
  const std::vector<std::string> holders = LogLinesWith(text, "  file holders  ");
  if (row.outcome == InstallOutcome::kUnpackFailed) {
    ASSERT_EQ(holders.size(), 1u) << text;
    std::printf("what the system said about the holder: %s\n", holders[0].c_str());
    EXPECT_NE(refusals.back().find("no more attempts"), std::string::npos) << refusals.back();
  } else {
    EXPECT_TRUE(holders.empty()) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, HeldFolderTest, ::testing::ValuesIn(kHeldFolderRows),
                         [](const ::testing::TestParamInfo<HeldFolderRow>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Where a run is cut short (the process ends itself there), and which
// installation the next start must find in the product folder.
struct KillPoint {
  const char* point;
  bool newInstallation;
  bool folderHeld;  // another program holds the product folder throughout
};

const KillPoint kKillPoints[] = {
    {"started", false},
    {"downloaded", false},
    {"checked", false},
    {"extract:0", false},
    {"extract:1", false},
    {"extracted", false},
    {"stopped", false},
    {"switch:begin", false},
    {"switch:carried:set.ini", false},
    {"switch:carried:resources\\set.ini", false},
    {"switch:old-moved", false},
    {"switch:waiting", false, true},
    {"switch:new-in-place", true},
    {"switch:switched", true},
    {"linked", true},
    {"registered", true},
};

void PrintTo(const KillPoint& kill, std::ostream* os) { *os << kill.point; }

class KillPointTest : public InstallRunTest, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(KillPointTest, NextStartFindsExactlyOneWholeInstallation) {
  const KillPoint& kill = GetParam();
  MakeEarlierInstallation();
  ASSERT_TRUE(RegisterProduct(base.path(), "1.0.0"));
  AnswerVersion(VersionAnswer(kArchivePath, "2.0.0"));
  ServeBytes(kArchivePath, NewVersionArchive());
  auto holder = std::make_unique<FolderHolder>();
  if (kill.folderHeld) {
    ASSERT_TRUE(holder->Start(ProductFolder(), ProductFolder() + "\\old.dll",
                              FolderHolder::kForever));
  }

  ASSERT_TRUE(EndsAtKillPoint(KILL_POINT_CHILD, base.path(), kill.point))
      << "the run did not pass " << kill.point;
  holder.reset();

  const RecoveryResult recovered = RecoverInterruptedInstallation(base.path());

  EXPECT_EQ(recovered, kill.newInstallation ? RecoveryResult::kCompleted
                                            : (std::string(kill.point) == "started"
                                                   ? RecoveryResult::kNothingToDo
                                                   : RecoveryResult::kUndone));
  EXPECT_EQ(Snapshot(ProductFolder()),
            kill.newInstallation ? NewInstallation() : EarlierInstallation());
  EXPECT_EQ(ReadValue(ProductRegistryKey(), "Version"), kill.newInstallation ? "2.0.0" : "1.0.0");
  EXPECT_EQ(FileExists(DesktopLink()), kill.newInstallation);
  EXPECT_FALSE(FileExists(StagingFolder()));
  EXPECT_TRUE(TempFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Points, KillPointTest, ::testing::ValuesIn(kKillPoints),
                         [](const ::testing::TestParamInfo<KillPoint>& info) {
                           std::string name = info.param.point;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(InstallRunTest, ReinstallOverAnEarlierInstallationSwitchesWhole) {
  MakeEarlierInstallation();
  AnswerVersion(VersionAnswer(kArchivePath, "2.0.0"));
  ServeBytes(kArchivePath, NewVersionArchive());

  EXPECT_EQ(RunInstallation(), InstallOutcome::kFinished);

  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(Snapshot(ProductFolder()), NewInstallation());
  EXPECT_FALSE(FileExists(StagingFolder()));
  EXPECT_TRUE(TempFiles().empty());
}

// A drive that fills up while the new version is written: the test session
// maps a small volume as S: (see tests/wine/session.sh).
TEST_F(InstallRunTest, VolumeThatFillsDuringExtractionLeavesTheEarlierInstallation) {
  const std::string drive = "S:\\";
  ULARGE_INTEGER free;
  if (!GetDiskFreeSpaceExA(drive.c_str(), &free, nullptr, nullptr)) {
    GTEST_SKIP() << "no small volume S: in this session";
  }
  const std::string smallBase = "S:\\corvanta-full";
  RemoveTree(smallBase);
  ASSERT_TRUE(CreateDirectoryA(smallBase.c_str(), nullptr));
  const std::string product = ProductFolderOf(smallBase);
  ASSERT_TRUE(CreateDirectoryA(product.c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(product + "\\" + kExe, "old program"));
  ASSERT_TRUE(WriteFileBytes(product + "\\set.ini", "user settings"));
  // Three incompressible megabytes, declared honestly: the archive check
  // passes, then something else takes the room.
  std::string noise(1 << 20, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  AnswerVersion(VersionAnswer(kArchivePath));
  ServeBytes(kArchivePath, CraftZip({File(kExe, "new program"), File("a.bin", noise),
                                     File("b.bin", noise), File("c.bin", noise)}));

  Install install(smallBase, window);
  install.SetCheckpointHook([&](const std::string& point) {
    if (point != "checked") return;
    ULARGE_INTEGER left;
    ASSERT_TRUE(GetDiskFreeSpaceExA(drive.c_str(), &left, nullptr, nullptr));
    const uint64_t keep = 1536 * 1024;
    ASSERT_GT(left.QuadPart, keep);
    win::UniqueHandle filler(CreateFileA((smallBase + "\\filler").c_str(), GENERIC_WRITE, 0,
                                         nullptr, CREATE_ALWAYS, 0, nullptr));
    std::string block(left.QuadPart - keep, 'f');
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(filler.get(), block.data(), static_cast<DWORD>(block.size()), &n,
                          nullptr));
  });
  std::thread worker(InstallThreadBody, std::ref(install));
  worker.join();

  ASSERT_EQ(window.ended.size(), 1u);
  EXPECT_EQ(window.ended[0], InstallOutcome::kUnpackFailed);
  EXPECT_EQ(window.statuses, (std::vector<int>{1, 2, 3, -3}));
  EXPECT_EQ(Snapshot(product), (std::map<std::string, std::string>{
                                   {kExe, "old program"}, {"set.ini", "user settings"}}));
  EXPECT_FALSE(FileExists(smallBase + "\\Corvanta.stage"));
  RemoveTree(smallBase);
}

}  // namespace
