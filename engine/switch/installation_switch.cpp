#include "engine/switch/installation_switch.h"

#include "engine/identity/product_identity.h"
#include "engine/switch/carry_over.h"

namespace {

DWORD RenameOnce(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? ERROR_SUCCESS
                                                                       : GetLastError();
}

// A move that undoes a step must happen, so it waits out holders without
// heeding a stop.
bool MoveBack(const std::string& from, const std::string& to, const InUseListener& listener) {
  DWORD error = ERROR_SUCCESS;
  return RetryWhileInUse("move back " + from, [&] { return RenameOnce(from, to); }, nullptr,
                         listener, error) == InUseResult::kDone;
}

// One attempt at the whole switch. Refused, it leaves the product folder as
// it was (but for what could not be moved back) and the error in lastError.
bool SwitchOnce(const std::string& productFolder, const StagingArea& area, SwitchJournal& journal,
                const CheckpointHook& checkpoint, const InUseListener& listener,
                DWORD& lastError) {
  journal.state = SwitchState::kSwitching;
  journal.carried.clear();
  if (!WriteSwitchJournal(area.journal, journal)) {
    lastError = GetLastError();
    return false;
  }
  PassCheckpoint(checkpoint, "switch:begin");

  auto undo = [&] {
    MoveCarriedEntriesBack(productFolder, area, journal, listener);
    return false;
  };
  const bool earlierExists = FileExists(productFolder);
  if (earlierExists) {
    const CarryOverPlan plan = PlanCarryOver(productFolder, area.newTree);
    for (const std::string& folder : plan.folders) {
      const std::string path = area.newTree + "\\" + folder;
      // A folder made by an earlier attempt is already there.
      if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        lastError = GetLastError();
        return undo();
      }
    }
    for (const std::string& entry : plan.entries) {
      journal.carried.push_back(entry);
      if (!WriteSwitchJournal(area.journal, journal)) {
        lastError = GetLastError();
        return undo();
      }
      lastError = RenameOnce(productFolder + "\\" + entry, area.newTree + "\\" + entry);
      if (lastError != ERROR_SUCCESS) return undo();
      PassCheckpoint(checkpoint, "switch:carried:" + entry);
    }
    lastError = RenameOnce(productFolder, area.oldTree);
    if (lastError != ERROR_SUCCESS) return undo();
    PassCheckpoint(checkpoint, "switch:old-moved");
  }
  lastError = RenameOnce(area.newTree, productFolder);
  if (lastError != ERROR_SUCCESS) {
    if (earlierExists) MoveBack(area.oldTree, productFolder, listener);
    return undo();
  }
  PassCheckpoint(checkpoint, "switch:new-in-place");
  return true;
}

}  // namespace

bool CarriedEntriesAreHome(const std::string& productFolder, const StagingArea& area,
                           const SwitchJournal& journal) {
  for (const std::string& entry : journal.carried) {
    if (FileExists(area.newTree + "\\" + entry) && !FileExists(productFolder + "\\" + entry)) {
      return false;
    }
  }
  return true;
}

bool MoveCarriedEntriesBack(const std::string& productFolder, const StagingArea& area,
                            const SwitchJournal& journal, const InUseListener& listener) {
  bool complete = true;
  for (auto it = journal.carried.rbegin(); it != journal.carried.rend(); ++it) {
    const std::string moved = area.newTree + "\\" + *it;
    const std::string home = productFolder + "\\" + *it;
    if (FileExists(moved) && !FileExists(home) && !MoveBack(moved, home, listener)) {
      complete = false;
    }
  }
  return complete;
}

SwitchResult SwitchToNewTree(const std::string& productFolder, const StagingArea& area,
                             SwitchJournal& journal, const CheckpointHook& checkpoint,
                             const win::CancelSignal* stop, const InUseListener& listener,
                             DWORD& lastError) {
  InUseWait wait("switch", stop, listener);
  while (!SwitchOnce(productFolder, area, journal, checkpoint, listener, lastError)) {
    if (!IsInUseRefusal(lastError)) return SwitchResult::kUndone;
    PassCheckpoint(checkpoint, "switch:waiting");
    switch (wait.AfterRefusal(lastError)) {
      case InUseVerdict::kTryAgain: break;
      case InUseVerdict::kBoundReached: return SwitchResult::kStillInUse;
      case InUseVerdict::kStopped: return SwitchResult::kStopped;
    }
  }
  journal.state = SwitchState::kSwitched;
  // The new installation is in place whether or not this record lands: a
  // later start finds the product folder complete either way.
  WriteSwitchJournal(area.journal, journal);
  PassCheckpoint(checkpoint, "switch:switched");
  return SwitchResult::kSwitched;
}
