#pragma once
#include <string>

// Starts the browser registered for web pages on address, reading its start
// command from the registry (the user's choice, else ".html", else
// "htmlfile"; "http" when that progid has no command). Starts at most one
// process, does not wait for it and reports nothing.
void OpenInDefaultBrowser(const std::string& address);
