// The journal a later start reads from the staging folder, which lies in a
// folder others may write: any text parses or is refused, and what parses
// is written back as a record that reads the same again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/switch/switch_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SwitchJournal journal;
  if (!ParseSwitchJournal(text, journal)) return 0;
  const std::string once = FormatSwitchJournal(journal);
  SwitchJournal again;
  if (!ParseSwitchJournal(once, again)) __builtin_trap();
  if (FormatSwitchJournal(again) != once) __builtin_trap();
  if (again.state != journal.state || again.carried.size() != journal.carried.size()) {
    __builtin_trap();
  }
  return 0;
}
