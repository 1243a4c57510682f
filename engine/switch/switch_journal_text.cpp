#include "engine/switch/switch_journal.h"

namespace {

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

// A value on one line: a line break inside it (a version text comes from
// outside) could otherwise add lines of its own to the record.
std::string OneLine(std::string value) {
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return value;
}

}  // namespace

std::string FormatSwitchJournal(const SwitchJournal& journal) {
  std::string text = std::string("state=") + NameOf(journal.state) + "\n" +
                     "archive=" + OneLine(journal.archivePath) + "\n" +
                     "version=" + OneLine(journal.version) + "\n";
  for (const std::string& entry : journal.carried) text += "carried=" + OneLine(entry) + "\n";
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

