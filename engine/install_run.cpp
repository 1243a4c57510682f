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
#include "engine/installation_switch.h"
#include "engine/product_identity.h"
#include "engine/random_name.h"
#include "engine/registration.h"
#include "engine/shortcuts.h"
#include "engine/staging_area.h"
#include "engine/switch_journal.h"
#include "engine/switch_recovery.h"
#include "engine/temp_archive.h"
#include "engine/temp_folder.h"
#include "engine/terminate_processes.h"
#include "engine/tree_removal.h"
#include "engine/unzip_to_folder.h"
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
    ReportInstallStart(kSystem, &cancel_);
    start_ = std::time(nullptr);
    if (cancel_.IsRaised()) return Cancelled();
    Send(InstallStatus::Started);
    // What an interrupted run left beside the product folder goes first.
    RecoverInterruptedInstallation(install_.baseFolder_);
    Pass("started");

    std::string address;
    if (!SettleArchiveAddress(address)) return Cancelled();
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
    const DownloadResult downloaded = DownloadArchive(address);
    if (downloaded == DownloadResult::kCancelled || cancel_.IsRaised()) return Cancelled();
    if (downloaded == DownloadResult::kFailed) return DownloadFailed();
    // An empty body completes the transfer but brings no archive either.
    if (archive_.Size() == 0) return DownloadFailed();
    Pass("downloaded");

    // The product keeps running, from the earlier installation, until the
    // new one is complete beside it.
    Send(InstallStatus::Unpacking);
    const ArchiveCheck check = CheckArchive(archive_.path(), ExecutableFileName(), area_.root);
    if (check.verdict != ArchiveVerdict::kUsable) {
      errorText_ = check.errorText;
      return UnpackFailed(check.lastError);
    }
    Pass("checked");
    if (cancel_.IsRaised()) return Cancelled();

    errorText_ = kUnzipErrorText;
    if (!UnzipToFolder(archive_.path(), area_.newTree, errorText_)) {
      return UnpackFailed(GetLastError());
    }
    if (!FileExists(ExecutablePathOf(area_.newTree))) return UnpackFailed(GetLastError());
    Pass("extracted");
    if (cancel_.IsRaised()) return Cancelled();

    // From here on the run completes: the product is stopped only for the switch.
    TerminateProcessesByName(ExecutableFileName());
    TerminateProcessesByName(AdbProcessName);
    Pass("stopped");
    journal_.version = install_.version_;
    DWORD switchError = ERROR_SUCCESS;
    if (SwitchToNewTree(install_.productFolder_, area_, journal_, checkpoint_, switchError) !=
        SwitchResult::kSwitched) {
      errorText_ = kSwitchRefusedText;
      return UnpackFailed(switchError);
    }

    archive_.Remove();
    Send(InstallStatus::Unpacked);
    const std::string executable = ExecutablePathOf(install_.productFolder_);
    CreateDesktopShortcut(executable, ProductIdentity.displayName, 0);
    CreateStartMenuShortcut(executable, ProductIdentity.displayName, 0);
    Send(InstallStatus::ShortcutsCreated);
    Pass("linked");
    RegisterProduct(install_.baseFolder_, install_.version_);
    Pass("registered");
    Send(InstallStatus::Finished);
    const int seconds = SecondsSince(start_);
    // The finish page shows while the switched-out installation goes.
    RemoveInstallerTree(area_.root);
    ReportInstallEnd(kReportSuccess, "success", seconds, kSystem);
    return InstallOutcome::kFinished;
  }

 private:
  void Send(InstallStatus status) { install_.observer_.OnInstallStatus(status); }
  void Pass(const char* point) { PassCheckpoint(checkpoint_, point); }

  bool OpenStagingArea() {
    // A folder that recovery could not remove yet may stay; its new tree may not.
    if (!CreateDirectoryA(area_.root.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      return false;
    }
    if (FileExists(area_.newTree) && !RemoveInstallerTree(area_.newTree)) return false;
    journal_.state = SwitchState::kStaging;
    journal_.archivePath = install_.archivePath_;
    return WriteSwitchJournal(area_.journal, journal_);
  }

  // Before the switch nothing but the staging area has changed.
  void DiscardStaging() { RemoveInstallerTree(area_.root); }

  // Asks the version service up to five times, the fallback address after
  // that. False when the run was stopped meanwhile.
  bool SettleArchiveAddress(std::string& address) {
    for (int attempts = 0;;) {
      if (QueryVersion(DownloadHost, &cancel_, address, install_.version_) ==
          ServiceAnswer::kAccepted) {
        return !cancel_.IsRaised();
      }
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
    if (!archive_.Create(install_.archivePath_)) {
      errorText_ = kCannotCreateArchiveText;
      return DownloadResult::kFailed;
    }
    TransferControl control;
    control.onPercent = [this](int percent) { install_.OnDownloadProgress(percent); };
    control.cancel = &cancel_;
    DownloadResult result = DownloadFile(address, archive_.handle(), errorText_, control);
    if (result != DownloadResult::kFailed) return result;
    if (!archive_.Truncate()) return DownloadResult::kFailed;  // a partial body stays unused
    return DownloadFile(FallbackArchiveAddress, archive_.handle(), errorText_, control);
  }

  InstallOutcome DownloadFailed() {
    errorText_ += kNoFileSuffix;
    archive_.Remove();
    DiscardStaging();
    Send(InstallStatus::DownloadFailed);
    ReportInstallEnd(kReportFailure, errorText_, SecondsSince(start_), kSystem);
    return InstallOutcome::kDownloadFailed;
  }

  InstallOutcome UnpackFailed(DWORD lastError) {
    errorText_ += LastErrorAndSize(lastError, FileSizeOf(archive_.path()));
    Send(InstallStatus::UnpackFailed);
    ReportInstallEnd(kReportFailure, errorText_, SecondsSince(start_), kSystem);
    archive_.Remove();
    DiscardStaging();
    return InstallOutcome::kUnpackFailed;
  }

  InstallOutcome Cancelled() {
    archive_.Remove();
    DiscardStaging();
    ReportInstallEnd(kReportFailure, kCancelledText, SecondsSince(start_), kSystem,
                     kCancelledReportTimeoutSeconds);
    return InstallOutcome::kCancelled;
  }

  Install& install_;
  const win::CancelSignal& cancel_;
  const CheckpointHook& checkpoint_ = install_.checkpoint_;
  const StagingArea area_;
  SwitchJournal journal_;
  TempArchive archive_;
  std::string errorText_;
  time_t start_ = 0;
};

Install::Install(std::string baseFolder, InstallObserver& observer)
    : baseFolder_(std::move(baseFolder)),
      productFolder_(ProductFolderOf(baseFolder_)),
      version_(ProductIdentity.version),
      observer_(observer) {}

InstallOutcome Install::Run() { return Steps(*this).Run(); }

void Install::OnDownloadProgress(int percent) {
  observer_.OnInstallProgress(DisplayedDownloadPercent(percent), std::string());
}
