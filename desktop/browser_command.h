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
