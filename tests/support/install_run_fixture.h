#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/install.h"
#include "engine/run_log.h"
#include "tests/support/temp_dir.h"

// Whole installations against the local services (tests/support/service_kit.h)
// on the compiled-in hosts, and what they leave on the machine.

// What a run told its window, in order. The run's thread writes under
// `mutex`: read after the run, or under it.
class RecordingWindow : public InstallObserver {
 public:
  void OnInstallProgress(int value, const std::string& text) override;
  void OnInstallStatus(InstallStatus status) override;
  void OnInstallEnded(InstallOutcome outcome) override;
  size_t Count(const std::vector<int>& of);

  std::mutex mutex;
  std::vector<int> progress;
  std::vector<std::string> texts;
  std::vector<int> statuses;
  std::vector<InstallOutcome> ended;
};

// A value under HKEY_LOCAL_MACHINE (32-bit view) as text; "<no key>" or
// "<no value>" where there is none.
std::string ReadValue(const std::string& key, const char* name);

// Every file (with its bytes) and folder (as "name\\") below a folder.
std::map<std::string, std::string> Snapshot(const std::string& folder,
                                            const std::string& prefix = "");

// The shortcuts a finished run makes.
std::string DesktopLink();
std::string StartMenuLink();

// The product's registry keys and shortcuts removed.
void ForgetInstalledProduct();

// The version service's answer naming `path` on the download host.
std::string VersionAnswer(const std::string& path, const std::string& version = "2.3.4");

// Runs the kill-point child (`child`, its Linux path) over `base`; true
// when it ended itself at `point` within two minutes.
bool EndsAtKillPoint(const std::string& child, const std::string& base, const std::string& point);

// One run per test in a base folder of its own: the telemetry service
// answers, TMP and TEMP name a folder of the test's (the run's archive goes
// there), and no product is installed before or after.
class InstallRunFixture : public ::testing::Test {
 public:
  InstallRunFixture();
  void SetUp() override;
  void TearDown() override;

  // Runs the installation on a worker thread; `whileRunning` runs meanwhile
  // on this thread with the run object (to stop it, say).
  InstallOutcome RunInstallation(const std::function<void(Install&)>& whileRunning = nullptr,
                                 CheckpointHook checkpoint = nullptr);

  // The names in the run's temporary folder, sorted.
  std::vector<std::string> TempFiles();
  std::string ProductFolder() const;
  std::string StagingFolder() const;

  TempDir base;
  TempDir temp;
  RecordingWindow window;
  RunLog* log = nullptr;      // the run's log, when a test reads it
  bool wholeArchive = false;  // the run downloads the whole archive (/FULL)
  std::string version;        // the run's version when it ended

 private:
  const std::string originalTmp_;
  const std::string originalTemp_;
};
