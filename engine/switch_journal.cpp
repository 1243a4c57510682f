#include "engine/switch_journal.h"

#include <windows.h>


#include "win/unique_handle.h"

namespace {

constexpr DWORD kLargestJournal = 16 * 1024;

const char* NameOf(SwitchState state) {
  switch (state) {
    case SwitchState::kStaging: return "staging";
    case SwitchState::kSwitching: return "switching";
    case SwitchState::kSwitched: return "switched";
  }
  return "";
}

bool StateNamed(const std::string& name, SwitchState& state) {
  for (SwitchState s : {SwitchState::kStaging, SwitchState::kSwitching, SwitchState::kSwitched}) {
    if (name == NameOf(s)) {
      state = s;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string FormatSwitchJournal(const SwitchJournal& journal) {
  std::string text = std::string("state=") + NameOf(journal.state) + "\n" +
                     "archive=" + journal.archivePath + "\n" +
                     "version=" + journal.version + "\n";
  for (const std::string& entry : journal.carried) text += "carried=" + entry + "\n";
  return text;
}

bool ParseSwitchJournal(const std::string& text, SwitchJournal& journal) {
  SwitchJournal parsed;
  bool haveState = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "state") {
      if (!StateNamed(value, parsed.state)) return false;
      haveState = true;
    } else if (key == "archive") {
      parsed.archivePath = value;
    } else if (key == "version") {
      parsed.version = value;
    } else if (key == "carried") {
      parsed.carried.push_back(value);
    }
  }
  if (!haveState) return false;
  journal = parsed;
  return true;
}

bool WriteSwitchJournal(const std::string& path, const SwitchJournal& journal) {
  const std::string text = FormatSwitchJournal(journal);
  const std::string next = path + ".next";
  {
    // Opened without sharing, so the handle must close at the end of this block or the rename
    // below would fail.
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
  // Trims the buffer to the bytes that arrived; an empty file gives empty text, which the parser
  // rejects.
  text.resize(read);
  return ParseSwitchJournal(text, journal);
}
