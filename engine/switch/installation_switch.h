#pragma once
#include <windows.h>

#include <string>

#include "engine/switch/checkpoint.h"
#include "engine/switch/staging_area.h"
#include "engine/switch/switch_journal.h"

enum class SwitchResult {
  kSwitched,  // the new tree is the product folder; the old one is in the staging area
  kUndone,    // a step was refused; the product folder is as it was
};

// Exchanges the product folder for the staged new tree: the entries the
// earlier installation keeps move into the new tree, then two renames swap
// the folders. The journal is written and flushed before each move, so an
// interrupted switch can be completed or undone by the next start. A refused
// step undoes what was done and gives its system error code in lastError.
SwitchResult SwitchToNewTree(const std::string& productFolder, const StagingArea& area,
                             SwitchJournal& journal, const CheckpointHook& checkpoint,
                             DWORD& lastError);

// Moves the carried entries that are still in the new tree back into the
// product folder, last first.
void MoveCarriedEntriesBack(const std::string& productFolder, const StagingArea& area,
                            const SwitchJournal& journal);
