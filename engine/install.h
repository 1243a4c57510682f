#pragma once
#include <string>
#include <utility>

#include "engine/switch/checkpoint.h"
#include "engine/install_observer.h"
#include "engine/install_status.h"
#include "engine/run_log.h"
#include "win/cancel_signal.h"

// One installation into the product folder of a base folder: it owns what
// the run decides (folders, version, archive path) and the stop request,
// and reports to its observer. Made on the window thread, run on a worker.
class Install {
 public:
  // `log` (may be null) receives a line for every step.
  Install(std::string baseFolder, InstallObserver& observer, RunLog* log = nullptr);
  Install(const Install&) = delete;
  Install& operator=(const Install&) = delete;

  // The whole installation; blocks. Never call it on a window thread.
  InstallOutcome Run();

  // From any thread: the run stops at its next safe point and removes what
  // it staged; extraction is never interrupted half-way. Once the product
  // has been stopped for the switch the run completes, unless it is still
  // waiting for files that other programs hold: it then stops with the
  // earlier installation whole.
  void Cancel() { cancel_.Raise(); }

  // The whole archive is downloaded even over an earlier installation.
  void RequireWholeArchive() { wholeArchive_ = true; }

  // Called at each point where a crash could leave the run half-done.
  void SetCheckpointHook(CheckpointHook hook) { checkpoint_ = std::move(hook); }

  // Takes the raw download percentage (0-100) and reports it scaled to 5-85.
  void OnDownloadProgress(int percent);

  const std::string& BaseFolder() const { return baseFolder_; }
  const std::string& ProductFolder() const { return productFolder_; }
  const std::string& Version() const { return version_; }
  const std::string& ArchivePath() const { return archivePath_; }
  InstallObserver& Observer() const { return observer_; }

 private:
  class Steps;

  const std::string baseFolder_;
  const std::string productFolder_;
  std::string version_;
  std::string archivePath_;
  InstallObserver& observer_;
  RunLog* const log_;
  win::CancelSignal cancel_;
  CheckpointHook checkpoint_;
  bool wholeArchive_ = false;
};
