#include "ui/run_program.h"

StartOutcome RunProgram(const std::string& program, const std::string& workingDirectory) {
  return StartForUser(program, std::string(), workingDirectory);
}
