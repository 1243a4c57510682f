#include "engine/switch/installation_switch.h"

#include "engine/switch/carry_over.h"
#include "engine/identity/product_identity.h"

namespace {

bool Rename(const std::string& from, const std::string& to, DWORD& lastError) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  lastError = GetLastError();
  return false;
}

SwitchResult Undo(const std::string& productFolder, const StagingArea& area,
                  const SwitchJournal& journal) {
  MoveCarriedEntriesBack(productFolder, area, journal);
  return SwitchResult::kUndone;
}

}  // namespace

void MoveCarriedEntriesBack(const std::string& productFolder, const StagingArea& area,
                            const SwitchJournal& journal) {
  for (auto it = journal.carried.rbegin(); it != journal.carried.rend(); ++it) {
    const std::string moved = area.newTree + "\\" + *it;
    const std::string home = productFolder + "\\" + *it;
    if (FileExists(moved) && !FileExists(home)) MoveFileExA(moved.c_str(), home.c_str(), 0);
  }
}

SwitchResult SwitchToNewTree(const std::string& productFolder, const StagingArea& area,
                             SwitchJournal& journal, const CheckpointHook& checkpoint,
                             DWORD& lastError) {
  journal.state = SwitchState::kSwitching;
  journal.carried.clear();
  if (!WriteSwitchJournal(area.journal, journal)) {
    lastError = GetLastError();
    return SwitchResult::kUndone;
  }
  PassCheckpoint(checkpoint, "switch:begin");

  const bool earlierExists = FileExists(productFolder);
  if (earlierExists) {
    const CarryOverPlan plan = PlanCarryOver(productFolder, area.newTree);
    for (const std::string& folder : plan.folders) {
      if (!CreateDirectoryA((area.newTree + "\\" + folder).c_str(), nullptr)) {
        lastError = GetLastError();
        return Undo(productFolder, area, journal);
      }
    }
    for (const std::string& entry : plan.entries) {
      journal.carried.push_back(entry);
      if (!WriteSwitchJournal(area.journal, journal)) {
        lastError = GetLastError();
        return Undo(productFolder, area, journal);
      }
      if (!Rename(productFolder + "\\" + entry, area.newTree + "\\" + entry, lastError)) {
        return Undo(productFolder, area, journal);
      }
      PassCheckpoint(checkpoint, "switch:carried:" + entry);
    }
    if (!Rename(productFolder, area.oldTree, lastError)) return Undo(productFolder, area, journal);
    PassCheckpoint(checkpoint, "switch:old-moved");
  }
  if (!Rename(area.newTree, productFolder, lastError)) {
    if (earlierExists) MoveFileExA(area.oldTree.c_str(), productFolder.c_str(), 0);
    return Undo(productFolder, area, journal);
  }
  PassCheckpoint(checkpoint, "switch:new-in-place");

  journal.state = SwitchState::kSwitched;
  // The new installation is in place whether or not this record lands: a
  // later start finds the product folder complete either way.
  WriteSwitchJournal(area.journal, journal);
  PassCheckpoint(checkpoint, "switch:switched");
  return SwitchResult::kSwitched;
}
