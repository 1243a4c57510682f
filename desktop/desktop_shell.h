#pragma once
#include <windows.h>

#include <string>

// How the desktop shell took a start.
struct DesktopShellStart {
  bool shellAnswered = false;  // a desktop shell view was found and offered its ShellExecute
  HRESULT result = E_FAIL;     // that ShellExecute's result; the failing step's when unanswered
};

// Asks the shell of the user's desktop (Explorer's desktop view) to start
// program with arguments in workingFolder ("" for the shell's choice), so
// that it runs as the person at the desktop, not as this process, and
// inherits nothing from it. Needs COM on the calling thread. Texts are in
// the ANSI code page.
DesktopShellStart StartThroughDesktopShell(const std::string& program, const std::string& arguments,
                                           const std::string& workingFolder);
