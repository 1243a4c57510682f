#pragma once
#include <optional>
#include <string>

#include "desktop/user_start.h"

// Starts the browser registered for web pages on address, reading its start
// command from the registry (the user's choice, else ".html", else
// "htmlfile"; "http" when that progid has no command). The command line is
// split into the program and its arguments and started for the user
// (StartForUser): through the desktop shell, so that the browser does not
// run with this process's rights. Starts at most one process and does not
// wait for it. Empty when no usable command was registered, else how the
// start went. Needs COM on the calling thread.
std::optional<StartOutcome> OpenInDefaultBrowser(const std::string& address);
