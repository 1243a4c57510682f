#pragma once
#include <string>

#include "desktop/user_start.h"

// Starts the program (its path quoted, no arguments) in the working folder
// for the person at the desktop (StartForUser), without waiting for it.
StartOutcome RunProgram(const std::string& program, const std::string& workingDirectory);
