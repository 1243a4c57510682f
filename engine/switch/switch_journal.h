#pragma once
#include <string>
#include <vector>

// Where an installation stands, as the journal in the staging area records
// it before each step that a crash could cut in two.
enum class SwitchState {
  kStaging,    // the new tree is being written; the product folder is untouched
  kSwitching,  // the new tree is complete; the folders are being exchanged
  kSwitched,   // the new installation is in place; the old tree awaits removal
};

struct SwitchJournal {
  SwitchState state = SwitchState::kStaging;
  std::string archivePath;  // the run's download, removed by whoever finds it
  std::string version;      // registered when the switch is completed
  // Entries moved from the product folder into the new tree, relative to
  // both, each recorded before it moves: what undoing must move back.
  std::vector<std::string> carried;
};

// One "key=value" line per field; line breaks inside a value become blanks.
std::string FormatSwitchJournal(const SwitchJournal& journal);
// False when the text is not a journal (unknown state, missing state line).
bool ParseSwitchJournal(const std::string& text, SwitchJournal& journal);

// Replaces the journal file as a whole: written beside it, flushed to disk,
// then renamed over it, so a reader finds the old or the new record, never
// half of one.
bool WriteSwitchJournal(const std::string& path, const SwitchJournal& journal);
bool ReadSwitchJournal(const std::string& path, SwitchJournal& journal);
