#include "ui/command_line.h"

#include <cctype>

const char kUsageText[] =
    "CorvantaTransferSetup.exe [/S] [/FULL] [/LOG=<file>] [/D=<folder>]\r\n"
    "\r\n"
    "/S, /quiet\tinstall without a window; the product is not started\r\n"
    "/FULL\t\tdownload the whole archive, even over an earlier installation\r\n"
    "/LOG=<file>\twrite the log to this file\r\n"
    "/D=<folder>\tinstall below this folder (last, without quotes)\r\n"
    "/?\t\tshow this text\r\n"
    "\r\n"
    "Exit codes: 0 installed, 2 command line not understood, 3 download failed,\r\n"
    "4 archive or extraction failed, 5 no permission for the folder, 6 cancelled,\r\n"
    "7 already running.";

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Text that ends before the prefix does is no match, so a position at the end of the text is
// allowed.
bool StartsWithNoCase(const std::string& text, size_t at, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (at + i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

bool EqualsNoCase(const std::string& word, const char* name) {
  return word.size() == std::char_traits<char>::length(name) && StartsWithNoCase(word, 0, name);
}

std::string TrimmedEnd(std::string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  return text;
}

// One word from `at`: up to the next blank outside double quotes, quotes removed.
std::string NextWord(const std::string& text, size_t& at) {
  // Quotes may open in mid-word: /LOG="C:\a b.log" gives /LOG=C:\a b.log. An unclosed quote takes
  // the rest of the text.
  std::string word;
  bool quoted = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      quoted = !quoted;
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

}  // namespace

CommandLine ParseCommandLine(const std::string& arguments) {
  CommandLine result;
  size_t at = 0;
  for (;;) {
    while (at < arguments.size() && IsBlank(arguments[at])) ++at;
    if (at >= arguments.size()) break;
    // A caller may have quoted a whole switch ("/D=C:\a b").
    const bool quoted = arguments[at] == '"';
    const size_t start = at + (quoted ? 1 : 0);
    if (start < arguments.size() && (arguments[start] == '/' || arguments[start] == '-') &&
        StartsWithNoCase(arguments, start + 1, "D=")) {
      // Everything after it, as given: the folder may hold spaces.
      std::string folder = TrimmedEnd(arguments.substr(start + 3));
      if (quoted && !folder.empty() && folder.back() == '"') folder.pop_back();
      result.baseFolder = folder;
      if (result.baseFolder.empty()) result.invalid = true;
      break;
    }
    const std::string word = NextWord(arguments, at);
    const char lead = word.empty() ? '\0' : word[0];
    const std::string name = word.empty() ? word : word.substr(1);
    if (lead != '/' && lead != '-') {
      result.invalid = true;
    } else if (EqualsNoCase(name, "S") || EqualsNoCase(name, "quiet")) {
      result.silent = true;
    } else if (EqualsNoCase(name, "FULL")) {
      result.fullDownload = true;
    } else if (name == "?") {
      result.usage = true;
    } else if (StartsWithNoCase(name, 0, "LOG=") && name.size() > 4) {
      result.logPath = name.substr(4);
    } else {
      result.invalid = true;
    }
  }
  return result;
}

// An unquoted program name ends at the first blank. If an opening quote is never closed, there are
// no arguments.
std::string ArgumentsOf(const std::string& commandLine) {
  size_t at = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const size_t close = commandLine.find('"', 1);
    at = close == std::string::npos ? commandLine.size() : close + 1;
  } else {
    while (at < commandLine.size() && !IsBlank(commandLine[at])) ++at;
  }
  while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
  return commandLine.substr(at);
}
