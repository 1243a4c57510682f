#pragma once
#include <string>

// Starts the program (its path quoted, no arguments) in the working folder,
// without waiting for it. True when the process was created.
bool RunProgram(const std::string& program, const std::string& workingDirectory);
