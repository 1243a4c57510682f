#include "ui/silent_installation.h"

#include "engine/install.h"
#include "engine/system/probe_install_folder.h"

namespace {

// The run logs every status itself; nobody else is watching.
class Unwatched : public InstallObserver {
 public:
  void OnInstallProgress(int, const std::string&) override {}
  void OnInstallStatus(InstallStatus) override {}
  void OnInstallEnded(InstallOutcome) override {}
};

ExitCode ExitCodeOf(InstallOutcome outcome) {
  switch (outcome) {
    case InstallOutcome::kFinished: return kExitSuccess;
    case InstallOutcome::kDownloadFailed: return kExitDownloadFailed;
    case InstallOutcome::kUnpackFailed: return kExitArchiveFailed;
    case InstallOutcome::kCancelled: return kExitCancelled;
  }
  // Reached only by a value outside the listed outcomes, which then counts as an archive failure.
  return kExitArchiveFailed;
}

}  // namespace

ExitCode RunSilentInstallation(const std::string& baseFolder, bool wholeArchive, RunLog& log) {
  if (!ProbeInstallFolder(baseFolder)) {
    log.Write("folder probe", "refused", baseFolder);
    return kExitNoPermission;
  }
  log.Write("folder probe", "accepted", baseFolder);
  Unwatched observer;
  Install install(baseFolder, observer, &log);
  if (wholeArchive) install.RequireWholeArchive();
  return ExitCodeOf(install.Run());
}
