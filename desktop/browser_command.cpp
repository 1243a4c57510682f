#include "desktop/browser_command.h"

#include "desktop/replace_all.h"

namespace {
const size_t kMaxCommandLine = 1023;
const char kBlanks[] = " \t";
const char kExe[] = ".exe";

std::string WithoutLeadingBlanks(const std::string& text, size_t from) {
  const size_t start = text.find_first_not_of(kBlanks, from);
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The end of the first ".exe" followed by a blank or the end of the line.
size_t EndOfExe(const std::string& line) {
  for (size_t at = line.find(kExe); at != std::string::npos; at = line.find(kExe, at + 1)) {
    const size_t end = at + sizeof kExe - 1;
    if (end == line.size() || line[end] == ' ' || line[end] == '\t') return end;
  }
  return std::string::npos;
}

}  // namespace

std::string ChooseBrowserCommand(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    // Case counts here: a text with only ".EXE" is passed over.
    if (text.find(".exe") != std::string::npos) return text;
  }
  return texts.empty() ? std::string() : texts.back();
}

std::string BrowserCommandLine(const std::string& command, const std::string& address) {
  std::string line = command;
  if (line.find("%1") != std::string::npos) {
    ReplaceAll(line, "%1", address);
  } else {
    line += address;
  }
  return line.size() > kMaxCommandLine ? std::string() : line;
}

ProgramAndArguments SplitCommandLine(const std::string& line) {
  const std::string text = WithoutLeadingBlanks(line, 0);
  if (!text.empty() && text[0] == '"') {
    const size_t close = text.find('"', 1);
    if (close == std::string::npos) return {text.substr(1), std::string()};
    return {text.substr(1, close - 1), WithoutLeadingBlanks(text, close + 1)};
  }
  size_t end = EndOfExe(text);
  if (end == std::string::npos) end = text.find_first_of(kBlanks);
  if (end == std::string::npos) return {text, std::string()};
  return {text.substr(0, end), WithoutLeadingBlanks(text, end)};
}
