#include "desktop/user_start.h"

#include <cstdio>

#include "desktop/direct_start.h"

namespace {

std::string Hex(long value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
  return text;
}

}  // namespace

StartOutcome StartForUser(const std::string& program, const std::string& arguments,
                          const std::string& workingFolder, DesktopShellStarter shell) {
  StartOutcome outcome;
  const DesktopShellStart asked = shell(program, arguments, workingFolder);
  outcome.shellResult = asked.result;
  if (asked.shellAnswered) {
    // A shell that refuses gets no second try from here: started by this
    // process instead, the program would run with its rights.
    outcome.route = SUCCEEDED(asked.result) ? StartRoute::kDesktopShell : StartRoute::kShellRefused;
    return outcome;
  }
  const std::string commandLine =
      "\"" + program + "\"" + (arguments.empty() ? std::string() : " " + arguments);
  outcome.directError = StartWithoutInheritance(commandLine, workingFolder);
  outcome.route = outcome.directError ? StartRoute::kDirectFailed : StartRoute::kDirect;
  return outcome;
}

std::string DescribeStart(const StartOutcome& outcome) {
  switch (outcome.route) {
    case StartRoute::kDesktopShell:
      return "through the desktop shell";
    case StartRoute::kShellRefused:
      return "the desktop shell refused it (" + Hex(outcome.shellResult) + ")";
    case StartRoute::kDirect:
      return "directly, no desktop shell answered (" + Hex(outcome.shellResult) + ")";
    case StartRoute::kDirectFailed:
      return "failed: no desktop shell answered (" + Hex(outcome.shellResult) +
             "), CreateProcess error " + std::to_string(outcome.directError);
  }
  return "unknown";
}
