#include "engine/switch/switch_journal.h"

#include <windows.h>

#include "win/unique_handle.h"

namespace {
constexpr DWORD kLargestJournal = 16 * 1024;
}  // namespace

bool WriteSwitchJournal(const std::string& path, const SwitchJournal& journal) {
  const std::string text = FormatSwitchJournal(journal);
  const std::string next = path + ".next";
  {
    win::UniqueHandle file(CreateFileA(next.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                            nullptr) ||
        written != text.size() || !FlushFileBuffers(file.get())) {
      return false;
    }
  }
  return MoveFileExA(next.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool ReadSwitchJournal(const std::string& path, SwitchJournal& journal) {
  win::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::string text(kLargestJournal, '\0');
  DWORD read = 0;
  if (!ReadFile(file.get(), &text[0], kLargestJournal, &read, nullptr)) return false;
  text.resize(read);
  return ParseSwitchJournal(text, journal);
}
