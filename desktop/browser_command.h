#pragma once
#include <string>
#include <vector>

// Picks the start command among the texts of a command key: the first that
// names an ".exe", else the last, else "" for an empty key.
std::string ChooseBrowserCommand(const std::vector<std::string>& texts);

// The command line that opens address: every "%1" of command replaced by it,
// or, without "%1", the address appended directly. Empty when the result is
// longer than 1023 characters: a cut command line could start something else.
std::string BrowserCommandLine(const std::string& command, const std::string& address);

// A command line as the program to start and its arguments. The program is
// the quoted text at the start, else the text up to and including the first
// ".exe" that ends a word (an unquoted path with blanks, as some
// registrations have), else the first word. The arguments are the rest
// without the blanks before it.
struct ProgramAndArguments {
  std::string program;
  std::string arguments;
};
ProgramAndArguments SplitCommandLine(const std::string& line);
