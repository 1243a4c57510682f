/*
 * Words the message for a layout that could not be read, shows it in an error box and ends the
 * process.
 */
#include "kit/window/layout_error.h"

namespace kit {

std::string UnreadableLayoutMessage(const std::string& file) {
  return "The layout \"" + file + "\" of the user interface could not be read.";
}

void FailOnUnreadableLayout(HWND owner, const std::string& file) {
  MessageBoxA(owner, UnreadableLayoutMessage(file).c_str(), "Error", MB_OK | MB_ICONERROR);
  ExitProcess(1);
}

}  // namespace kit
