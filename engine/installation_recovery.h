#pragma once
#include <string>

enum class RecoveryResult {
  kNothingToDo,  // no staging area beside the product folder
  kUndone,       // an unfinished installation was removed; the earlier one is in place
  kCompleted,    // an interrupted switch was finished; the new installation is in place
  kBlocked,      // the earlier installation or its user files could not be put back yet;
                 // nothing was removed
};

// Before anything else touches the product folder of baseFolder: finishes
// or undoes what an interrupted installation left there, whichever leaves a
// complete installation, and removes what it left behind (the staging area,
// the switched-out installation, its downloaded archive).
RecoveryResult RecoverInterruptedInstallation(const std::string& baseFolder);

// The same for the installation the registry records, else the default folder.
RecoveryResult RecoverRecordedInstallation();
