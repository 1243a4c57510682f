#pragma once
#include <windows.h>

#include <string>

#include "engine/switch/checkpoint.h"
#include "engine/switch/in_use_wait.h"
#include "engine/switch/staging_area.h"
#include "engine/switch/switch_journal.h"
#include "win/cancel_signal.h"

enum class SwitchResult {
  kSwitched,    // the new tree is the product folder; the old one is in the staging area
  kUndone,      // a step was refused for good; the product folder is as it was
  kStillInUse,  // entries stayed in use for the whole wait; the product folder is as it was
  kStopped,     // the stop signal came while waiting; the product folder is as it was
};

// Exchanges the product folder for the staged new tree: the entries the
// earlier installation keeps move into the new tree, then two renames swap
// the folders. The journal is written and flushed before each move, so an
// interrupted switch can be completed or undone by the next start. A step
// refused because another process holds an entry undoes what was done, so
// that the product folder stays whole while it waits, and the switch is
// tried again from the start (see InUseWait; each refusal is reported to
// `listener`). A refused step gives its system error code in lastError.
SwitchResult SwitchToNewTree(const std::string& productFolder, const StagingArea& area,
                             SwitchJournal& journal, const CheckpointHook& checkpoint,
                             const win::CancelSignal* stop, const InUseListener& listener,
                             DWORD& lastError);

// True when no carried entry is left in the new tree without its copy in
// the product folder: the staging area can go without taking user files.
bool CarriedEntriesAreHome(const std::string& productFolder, const StagingArea& area,
                           const SwitchJournal& journal);

// Moves the carried entries that are still in the new tree back into the
// product folder, last first, waiting out holders of each. False when an
// entry could not go back.
bool MoveCarriedEntriesBack(const std::string& productFolder, const StagingArea& area,
                            const SwitchJournal& journal, const InUseListener& listener);
