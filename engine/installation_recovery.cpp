#include "engine/installation_recovery.h"

#include <windows.h>

#include "engine/switch/in_use_wait.h"
#include "engine/switch/installation_switch.h"
#include "engine/identity/product_identity.h"
#include "engine/system/registration.h"
#include "engine/system/shortcuts.h"
#include "engine/switch/staging_area.h"
#include "engine/switch/switch_journal.h"
#include "engine/temp_archive.h"
#include "engine/temp_folder.h"
#include "engine/switch/tree_removal.h"

namespace {

// The journal lies in a folder that the chosen base folder's owner can
// write; only names it could have written itself are acted on.
bool IsPlainRelativePath(const std::string& path) {
  if (path.empty() || path.find_first_of(":/") != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('\\', start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool CarriedEntriesArePlain(const SwitchJournal& journal) {
  for (const std::string& entry : journal.carried) {
    if (!IsPlainRelativePath(entry)) return false;
  }
  return true;
}

// Only an archive in this user's temporary folder is the run's download.
void RemoveRecordedArchive(const std::string& archivePath) {
  const std::string temporary = TemporaryFolder();
  if (temporary.empty() || archivePath.size() <= temporary.size()) return;
  if (archivePath.compare(0, temporary.size(), temporary) != 0) return;
  if (!IsPlainRelativePath(archivePath.substr(temporary.size()))) return;
  if (archivePath.find('\\', temporary.size()) != std::string::npos) return;
  RemoveTempArchive(archivePath);
}

void FinishRegistration(const std::string& baseFolder, const std::string& productFolder,
                        const std::string& version) {
  const std::string executable = ExecutablePathOf(productFolder);
  CreateDesktopShortcut(executable, ProductIdentity.displayName, 0);
  CreateStartMenuShortcut(executable, ProductIdentity.displayName, 0);
  RegisterProduct(baseFolder, version.empty() ? ProductIdentity.version : version);
}

}  // namespace

RecoveryResult RecoverInterruptedInstallation(const std::string& baseFolder) {
  const std::string productFolder = ProductFolderOf(baseFolder);
  const StagingArea area = StagingAreaOf(productFolder);
  if (!FileExists(area.root)) return RecoveryResult::kNothingToDo;

  // Cut between the two renames: the earlier installation goes back first,
  // waiting out a holder of its files, and nothing is removed while it is
  // not back.
  if (!FileExists(productFolder) && FileExists(area.oldTree)) {
    DWORD error = ERROR_SUCCESS;
    RetryWhileInUse("move back " + area.oldTree,
                    [&] {
                      return MoveFileExA(area.oldTree.c_str(), productFolder.c_str(),
                                         MOVEFILE_WRITE_THROUGH)
                                 ? ERROR_SUCCESS
                                 : GetLastError();
                    },
                    nullptr, nullptr, error);
    if (!FileExists(productFolder)) return RecoveryResult::kBlocked;
  }

  SwitchJournal journal;
  const bool haveJournal = ReadSwitchJournal(area.journal, journal);
  RecoveryResult result = RecoveryResult::kUndone;
  if (haveJournal && journal.state != SwitchState::kStaging && CarriedEntriesArePlain(journal)) {
    if (FileExists(area.newTree)) {
      // User files that cannot go back yet keep the staging area for later.
      if (!MoveCarriedEntriesBack(productFolder, area, journal, nullptr)) {
        return RecoveryResult::kBlocked;
      }
    } else if (FileExists(ExecutablePathOf(productFolder))) {
      // Both renames happened: the new installation is complete in place.
      FinishRegistration(baseFolder, productFolder, journal.version);
      result = RecoveryResult::kCompleted;
    }
  }
  if (haveJournal) RemoveRecordedArchive(journal.archivePath);
  // Runs before the window shows: what is held now goes with a later run.
  RemoveInstallerTree(area.root);
  return result;
}

RecoveryResult RecoverRecordedInstallation() {
  std::string installDir, version;
  if (!ReadInstalledProduct(installDir, version)) installDir = DefaultBaseFolder;
  return RecoverInterruptedInstallation(installDir);
}
