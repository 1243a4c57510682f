// One whole installation, step by step, on the worker thread. Nothing on
// the machine changes for the new version until this run holds a complete
// archive that it created itself and that has proved usable; the new
// version is then extracted beside the product folder and switched in by
// renames, so the product folder holds the old installation or the new one,
// whole, whatever happens.
#include <windows.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/archive_check.h"
#include "engine/file_size.h"
#include "engine/install.h"
#include "engine/switch/installation_switch.h"
#include "engine/identity/product_identity.h"
#include "engine/random_name.h"
#include "engine/system/registration.h"
#include "engine/system/shortcuts.h"
#include "engine/switch/staging_area.h"
#include "engine/switch/switch_journal.h"
#include "engine/installation_recovery.h"
#include "engine/temp_archive.h"
#include "engine/temp_folder.h"
#include "engine/system/file_holders.h"
#include "engine/system/terminate_processes.h"
#include "engine/switch/tree_removal.h"
#include "engine/extract/unzip_to_folder.h"
#include "engine/update/range_update.h"
#include "net/download_file.h"
#include "net/telemetry.h"
#include "net/version_query.h"

namespace {

const char kSystem[] = "win";
constexpr int kVersionAttempts = 5;
constexpr DWORD kVersionRetryPauseMs = 1000;
constexpr int kRandomNameLength = 12;
// After a stop the window is gone; the last report must not keep the process long.
constexpr int kCancelledReportTimeoutSeconds = 2;
constexpr int kReportSuccess = 0;
constexpr int kReportFailure = 1;

const char kDownloadErrorText[] = "download error";
const char kNoFileSuffix[] = " [file no exist]";
const char kUnzipErrorText[] = "unzip error 03";
const char kCancelledText[] = "install cancelled";
const char kNoStagingText[] = "unzip error 03 [no staging folder]";
const char kSwitchRefusedText[] = "unzip error 03 [switch refused]";
// libcurl's description of its write error: what the report said when the
// archive could not be written.
const char kCannotCreateArchiveText[] = "Failed writing received data to disk/application";

int SecondsSince(time_t start) { return static_cast<int>(std::time(nullptr) - start); }

const char* AnswerText(ServiceAnswer answer) {
  return answer == ServiceAnswer::kAccepted ? "accepted" : "refused";
}

const char* OutcomeText(InstallOutcome outcome) {
  switch (outcome) {
    case InstallOutcome::kFinished: return "finished";
    case InstallOutcome::kDownloadFailed: return "download failed";
    case InstallOutcome::kUnpackFailed: return "unpack failed";
    case InstallOutcome::kCancelled: return "cancelled";
  }
  return "";
}

const char* RecoveryText(RecoveryResult result) {
  switch (result) {
    case RecoveryResult::kNothingToDo: return "nothing to do";
    case RecoveryResult::kUndone: return "undone";
    case RecoveryResult::kCompleted: return "completed";
    case RecoveryResult::kBlocked: return "blocked";
  }
  return "";
}

std::string LastErrorAndSize(DWORD lastError, uint32_t size) {
  char text[64];
  std::snprintf(text, sizeof text, "GetLastError():%d size %u", static_cast<int>(lastError),
                size);
  return text;
}

}  // namespace

// The steps of one run, with what they share.
class Install::Steps {
 public:
  explicit Steps(Install& install)
      : install_(install),
        cancel_(install.cancel_),
        area_(StagingAreaOf(install.productFolder_)) {}

  InstallOutcome Run() {
    Log("run", "begin", "base folder " + install_.baseFolder_ + ", product folder " +
                            install_.productFolder_);
    const ServiceAnswer started = ReportInstallStart(kSystem, &cancel_);
    Log("start report", AnswerText(started), "");
    start_ = std::time(nullptr);
    if (cancel_.IsRaised()) return Cancelled();
    Send(InstallStatus::Started);
    // What an interrupted run left beside the product folder goes first.
    recovery_ = RecoverInterruptedInstallation(install_.baseFolder_);
    Log("recovery", RecoveryText(recovery_), "");
    Pass("started");

    std::string address;
    if (!SettleArchiveAddress(address)) return Cancelled();
    Log("archive address", "settled", LoggableAddress(address));
    Send(InstallStatus::Downloading);

    install_.archivePath_ = TemporaryFolder() + MakeRandomName(kRandomNameLength) + ".zip";
    RemoveTempArchive(install_.archivePath_);
    errorText_ = kDownloadErrorText;
    // The journal names the archive before it exists, so a later start can
    // remove it if this run is cut short.
    if (!OpenStagingArea()) {
      errorText_ = kNoStagingText;
      return UnpackFailed(GetLastError());
    }
    if (!archive_.Create(install_.archivePath_)) {
      errorText_ = kCannotCreateArchiveText;
      Log("download", "failed", "cannot create " + install_.archivePath_ + ": error " +
                                    std::to_string(archive_.lastError()));
      return DownloadFailed();
    }
    InstallOutcome ended = InstallOutcome::kFinished;
    if (!BuildNewTree(address, ended)) return ended;
    if (!FileExists(ExecutablePathOf(area_.newTree))) return UnpackFailed(GetLastError());
    Pass("extracted");
    if (cancel_.IsRaised()) return Cancelled();

    // From here on the run completes: the product is stopped only for the switch.
    StopProcesses(ExecutableFileName());
    StopProcesses(AdbProcessName);
    Pass("stopped");
    journal_.version = install_.version_;
    DWORD switchError = ERROR_SUCCESS;
    bool waitShown = false;
    const InUseListener switchListener = [&](const InUseAttempt& attempt) {
      LogRefusal(attempt);
      // The progress page says why nothing moves, once.
      if (!waitShown && attempt.pauseMs > 0) Send(InstallStatus::WaitingForFilesInUse);
      waitShown = true;
    };
    switch (SwitchToNewTree(install_.productFolder_, area_, journal_, checkpoint_, &cancel_,
                            switchListener, switchError)) {
      case SwitchResult::kSwitched: break;
      case SwitchResult::kStopped: return Cancelled();
      case SwitchResult::kStillInUse:
        errorText_ = kSwitchRefusedText + HoldersOfTheSwitchedFolders();
        return UnpackFailed(switchError);
      case SwitchResult::kUndone:
        errorText_ = kSwitchRefusedText;
        return UnpackFailed(switchError);
    }
    Log("switch", "done", std::to_string(journal_.carried.size()) + " user entries carried over");

    archive_.Remove();
    Send(InstallStatus::Unpacked);
    const std::string executable = ExecutablePathOf(install_.productFolder_);
    LogLink(CreateDesktopShortcut(executable, ProductIdentity.displayName, 0));
    LogLink(CreateStartMenuShortcut(executable, ProductIdentity.displayName, 0));
    Send(InstallStatus::ShortcutsCreated);
    Pass("linked");
    const bool registered = RegisterProduct(install_.baseFolder_, install_.version_);
    Log("registration", registered ? "written" : "failed",
        "HKLM\\" + ProductRegistryKey() + ", HKLM\\" + UninstallRegistryKey() + ", version " +
            install_.version_);
    Pass("registered");
    Send(InstallStatus::Finished);
    Ended(InstallOutcome::kFinished, kReportSuccess, "success", SecondsSince(start_));
    // The finish page shows while the switched-out installation goes; a
    // window closed meanwhile ends the wait for its holders, and what they
    // keep goes with the next run or the next restart.
    const bool removed = RemoveInstallerTree(area_.root, &cancel_, LogRefusals());
    Log("old installation", removed ? "removed" : "left for the next run or restart", area_.root);
    return InstallOutcome::kFinished;
  }

 private:
  void Send(InstallStatus status) {
    Log("status", std::to_string(static_cast<int>(status)), "");
    install_.observer_.OnInstallStatus(status);
  }
  void Log(const std::string& step, const std::string& outcome, const std::string& detail) {
    if (install_.log_) install_.log_->Write(step, outcome, detail);
  }
  void Pass(const std::string& point) { PassCheckpoint(checkpoint_, point); }

  void LogRefusal(const InUseAttempt& attempt) {
    Log("in use", attempt.what,
        "attempt " + std::to_string(attempt.attempt) + " refused with error " +
            std::to_string(attempt.error) + " after " + std::to_string(attempt.elapsedMs) +
            " ms, " +
            (attempt.pauseMs > 0 ? "next in " + std::to_string(attempt.pauseMs) + " ms"
                                 : std::string("no more attempts")));
  }
  InUseListener LogRefusals() {
    return [this](const InUseAttempt& attempt) { LogRefusal(attempt); };
  }

  // Who the system says holds files in the product folder or the new tree,
  // logged; the names (" [held by ...]") for the end report, if it named any.
  std::string HoldersOfTheSwitchedFolders() {
    const FileHolderAnswer answer = FindFileHolders({install_.productFolder_, area_.newTree});
    if (!answer.known) {
      Log("file holders", "unknown",
          "the system cannot tell: " + answer.step + " answered " + std::to_string(answer.error));
      return std::string();
    }
    if (answer.holders.empty()) {
      Log("file holders", "none named",
          "the Restart Manager names no process holding any of " +
              std::to_string(answer.filesAsked) +
              " files (it does not track handles on the folders themselves)");
      return std::string();
    }
    const std::string names = HolderNames(answer.holders);
    Log("file holders", "named", names);
    return " [held by " + names + "]";
  }

  bool OpenStagingArea() {
    // What recovery could not put back yet is still in the staging area
    // and must stay there; the files it waits for are held.
    if (recovery_ == RecoveryResult::kBlocked) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return false;
    }
    // A folder that recovery could not remove yet may stay; its new tree may not.
    if (!CreateDirectoryA(area_.root.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      return false;
    }
    if (FileExists(area_.newTree) && !RemoveInstallerTree(area_.newTree, &cancel_, LogRefusals())) {
      return false;
    }
    journal_.state = SwitchState::kStaging;
    journal_.archivePath = install_.archivePath_;
    return WriteSwitchJournal(area_.journal, journal_);
  }

  // Before the switch nothing but the staging area has changed. After a
  // stop request nothing is waited for: leftovers go with the next run.
  // What recovery or a refused switch could not move back stays where the
  // journal records it, for the next start to move home.
  void DiscardStaging() {
    if (recovery_ == RecoveryResult::kBlocked ||
        !CarriedEntriesAreHome(install_.productFolder_, area_, journal_)) {
      Log("staging area", "kept", "held files could not go back yet; the next start moves them");
      return;
    }
    RemoveInstallerTree(area_.root, &cancel_, LogRefusals());
  }

  // The new installation in the new tree: by ranges over an earlier
  // installation, else (and after any fallback from it, once) from the
  // whole archive downloaded and extracted. False with the run's outcome
  // when it ends here.
  bool BuildNewTree(const std::string& address, InstallOutcome& ended) {
    switch (UpdateIfInstalled(address)) {
      case RangeUpdateResult::kBuilt:
        Send(InstallStatus::Unpacking);
        return true;
      case RangeUpdateResult::kCancelled:
        ended = Cancelled();
        return false;
      case RangeUpdateResult::kWholeArchive:
        return ExtractDownload(ended);
      case RangeUpdateResult::kFallback:
        break;
    }
    const DownloadResult downloaded = DownloadArchive(address);
    if (downloaded == DownloadResult::kCancelled || cancel_.IsRaised()) {
      ended = Cancelled();
      return false;
    }
    if (downloaded == DownloadResult::kFailed) {
      ended = DownloadFailed();
      return false;
    }
    return ExtractDownload(ended);
  }

  // An update by ranges runs only over an earlier installation, unless the
  // whole archive was asked for. A fallback leaves no new tree behind.
  RangeUpdateResult UpdateIfInstalled(const std::string& address) {
    if (install_.wholeArchive_ || !FileExists(ExecutablePathOf(install_.productFolder_))) {
      return RangeUpdateResult::kFallback;
    }
    RangeUpdateRun run;
    run.address = address;
    run.productFolder = install_.productFolder_;
    run.newTree = area_.newTree;
    run.executableName = ExecutableFileName();
    run.archiveFile = archive_.handle();
    run.archivePath = archive_.path();
    run.cancel = &cancel_;
    run.onPercent = [this](int percent) { ShowProgress(percent); };
    run.log = [this](const std::string& outcome, const std::string& detail) {
      Log("update", outcome, detail);
    };
    run.passPoint = [this](const std::string& point) { Pass(point); };
    const RangeUpdateResult result = UpdateByRanges(run);
    if (result == RangeUpdateResult::kFallback &&
        (!archive_.Truncate() ||
         (FileExists(area_.newTree) && !RemoveInstallerTree(area_.newTree, &cancel_, LogRefusals())))) {
      // Extraction replaces what stays; every file there is of the new archive.
      Log("update", "fallback", "what it left in " + area_.newTree + " could not all be removed");
    }
    return result;
  }

  // The downloaded archive, checked, into the new tree.
  bool ExtractDownload(InstallOutcome& ended) {
    // An empty body completes the transfer but brings no archive either.
    if (archive_.Size() == 0) {
      ended = DownloadFailed();
      return false;
    }
    Pass("downloaded");

    // The product keeps running, from the earlier installation, until the
    // new one is complete beside it.
    Send(InstallStatus::Unpacking);
    const ArchiveCheck check = CheckArchive(archive_.path(), ExecutableFileName(), area_.root);
    if (check.verdict != ArchiveVerdict::kUsable) {
      errorText_ = check.errorText;
      ended = UnpackFailed(check.lastError);
      return false;
    }
    Log("archive check", "usable", std::to_string(check.contentBytes) + " bytes to write");
    Pass("checked");
    if (cancel_.IsRaised()) {
      ended = Cancelled();
      return false;
    }

    errorText_ = kUnzipErrorText;
    int entriesWritten = 0;
    UnzipHooks hooks;
    hooks.entryWritten = [&](int index, const std::string&) {
      ++entriesWritten;
      Pass("extract:" + std::to_string(index));
    };
    if (!UnzipToFolder(archive_.path(), area_.newTree, errorText_, hooks)) {
      const DWORD lastError = GetLastError();
      // Entries are reported in archive order, so the next one is the first that failed.
      Log("extraction", "failed", std::to_string(entriesWritten) + " entries written, entry " +
                                      std::to_string(entriesWritten) + " failed: " + errorText_);
      ended = UnpackFailed(lastError);
      return false;
    }
    Log("extraction", "complete", std::to_string(entriesWritten) + " entries into " + area_.newTree);
    return true;
  }

  // The bar follows the bytes of the new tree and never goes back, also
  // when a whole download follows an update that fell back.
  void ShowProgress(int percent) {
    if (percent < shownPercent_) return;
    shownPercent_ = percent;
    install_.OnDownloadProgress(percent);
  }

  // Asks the version service up to five times, the fallback address after
  // that. False when the run was stopped meanwhile.
  bool SettleArchiveAddress(std::string& address) {
    for (int attempts = 0;;) {
      if (QueryVersion(DownloadHost, &cancel_, address, install_.version_) ==
          ServiceAnswer::kAccepted) {
        Log("version query", "accepted",
            "archive " + LoggableAddress(address) + ", version " + install_.version_);
        return !cancel_.IsRaised();
      }
      Log("version query", "refused", "attempt " + std::to_string(attempts + 1));
      if (cancel_.WaitFor(kVersionRetryPauseMs)) return false;
      if (++attempts == kVersionAttempts) {
        address = FallbackArchiveAddress;
        return true;
      }
    }
  }

  // Downloads into a file this run creates, once more from the fallback
  // address if the first transfer fails. Completed only with a whole body.
  DownloadResult DownloadArchive(const std::string& address) {
    DownloadResult result = DownloadOnce(address);
    if (result != DownloadResult::kFailed) return result;
    if (!archive_.Truncate()) return DownloadResult::kFailed;  // a partial body stays unused
    return DownloadOnce(FallbackArchiveAddress);
  }

  DownloadResult DownloadOnce(const std::string& address) {
    TransferControl control;
    control.onPercent = [this](int percent) { ShowProgress(percent); };
    control.cancel = &cancel_;
    control.onResumption = [this](const ResumptionNote& note) {
      Log("download", "resumed",
          "from byte " + std::to_string(note.offset) + ", If-Range " +
              (note.validator.empty() ? std::string("none") : note.validator) + ", HTTP " +
              std::to_string(note.status) + ": " + note.outcome);
    };
    DownloadFacts facts;
    const DownloadResult result =
        DownloadFile(address, archive_.handle(), errorText_, control, &facts);
    const char* outcome = result == DownloadResult::kCompleted ? "completed"
                          : result == DownloadResult::kCancelled ? "cancelled" : "failed";
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ", HTTP %ld, %llu bytes in %.2f s", facts.httpStatus,
                  static_cast<unsigned long long>(facts.bytes), facts.seconds);
    const std::string resumed =
        facts.resumptions ? ", " + std::to_string(facts.resumptions) + " resumptions" : "";
    Log("download", outcome,
        LoggableAddress(address) +
            (facts.lastAddress.empty() || facts.lastAddress == address
                 ? std::string()
                 : " -> " + LoggableAddress(facts.lastAddress)) +
            numbers + resumed + (result == DownloadResult::kCompleted ? "" : ": " + errorText_));
    return result;
  }

  void StopProcesses(const std::string& name) {
    for (const StoppedProcess& process : TerminateProcessesByName(name)) {
      const std::string who = process.name + " (id " + std::to_string(process.id) + ")";
      if (!process.terminated) {
        Log("stop process", "refused", who);
      } else {
        Log("stop process", process.ended ? "ended" : "still running",
            who + (process.ended ? " after " : ", waited ") + std::to_string(process.waitedMs) +
                " ms");
      }
    }
  }

  void LogLink(const std::string& made) {
    Log("shortcut", made.empty() ? "failed" : "made", made);
  }

  // The end report, logged with its answer.
  InstallOutcome Ended(InstallOutcome outcome, int status, const std::string& text, int seconds,
                       int timeoutSeconds = kReportTimeoutSeconds) {
    const ServiceAnswer answer =
        ReportInstallEnd(status, text, seconds, kSystem, timeoutSeconds);
    Log("end report", AnswerText(answer), "status " + std::to_string(status) + ", " + text);
    Log("run", OutcomeText(outcome), "");
    return outcome;
  }

  InstallOutcome DownloadFailed() {
    errorText_ += kNoFileSuffix;
    archive_.Remove();
    DiscardStaging();
    Send(InstallStatus::DownloadFailed);
    return Ended(InstallOutcome::kDownloadFailed, kReportFailure, errorText_,
                 SecondsSince(start_));
  }

  InstallOutcome UnpackFailed(DWORD lastError) {
    errorText_ += LastErrorAndSize(lastError, FileSizeOf(archive_.path()));
    Send(InstallStatus::UnpackFailed);
    archive_.Remove();
    DiscardStaging();
    return Ended(InstallOutcome::kUnpackFailed, kReportFailure, errorText_, SecondsSince(start_));
  }

  InstallOutcome Cancelled() {
    archive_.Remove();
    DiscardStaging();
    return Ended(InstallOutcome::kCancelled, kReportFailure, kCancelledText, SecondsSince(start_),
                 kCancelledReportTimeoutSeconds);
  }

  Install& install_;
  const win::CancelSignal& cancel_;
  const CheckpointHook& checkpoint_ = install_.checkpoint_;
  const StagingArea area_;
  SwitchJournal journal_;
  TempArchive archive_;
  std::string errorText_;
  RecoveryResult recovery_ = RecoveryResult::kNothingToDo;
  time_t start_ = 0;
  int shownPercent_ = 0;
};

Install::Install(std::string baseFolder, InstallObserver& observer, RunLog* log)
    : baseFolder_(std::move(baseFolder)),
      productFolder_(ProductFolderOf(baseFolder_)),
      version_(ProductIdentity.version),
      observer_(observer),
      log_(log) {}

InstallOutcome Install::Run() { return Steps(*this).Run(); }

void Install::OnDownloadProgress(int percent) {
  observer_.OnInstallProgress(DisplayedDownloadPercent(percent), std::string());
}
