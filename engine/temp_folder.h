#pragma once
#include <string>

// The user's temporary folder as the system reports it (ending with a
// backslash), or "" when it reports none.
std::string TemporaryFolder();
