/*
 * Builds a browser's start command as plain text, first choosing among registry texts, then
 * putting the address in; starts nothing itself.
 */
#include "desktop/browser_command.h"

#include "desktop/replace_all.h"

namespace {
const size_t kMaxCommandLine = 1023;
}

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
