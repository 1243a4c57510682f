#pragma once
#include <windows.h>

#include <string>

namespace kit {

// A layout of the skin cannot be read or parsed: tells the user in an error
// box and ends the process with exit code 1.
[[noreturn]] void FailOnUnreadableLayout(HWND owner, const std::string& file);

// The text of that box.
std::string UnreadableLayoutMessage(const std::string& file);

}  // namespace kit
