#pragma once
#include <string>

#include "desktop/desktop_shell.h"

// Which way a start went.
enum class StartRoute {
  kDesktopShell,  // the desktop shell started it, as the person at the desktop
  kShellRefused,  // the desktop shell answered but could not start it; nothing started
  kDirect,        // no desktop shell answered: created by this process, nothing inherited
  kDirectFailed,  // no desktop shell answered and the process could not be created
};

struct StartOutcome {
  StartRoute route = StartRoute::kDirectFailed;
  long shellResult = 0;         // the shell's HRESULT (the failing step's when it did not answer)
  unsigned long directError = 0;  // CreateProcess's error for kDirectFailed
};

// How the desktop shell is asked; tests stand in a session without one.
using DesktopShellStarter = DesktopShellStart (*)(const std::string& program,
                                                  const std::string& arguments,
                                                  const std::string& workingFolder);

// Starts program (a path, unquoted) with arguments in workingFolder ("" for
// the starter's choice) for the user: through the desktop shell, else, when
// no shell answers (a session without Explorer), directly without
// inheritance. Does not wait. Needs COM on the calling thread.
StartOutcome StartForUser(const std::string& program, const std::string& arguments,
                          const std::string& workingFolder,
                          DesktopShellStarter shell = StartThroughDesktopShell);

// A line for the log: the route and its codes.
std::string DescribeStart(const StartOutcome& outcome);
