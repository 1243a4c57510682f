/*
 * Passes the quoted path as a writable command line and, on success, closes both returned handles,
 * which leaves the new process running.
 */
#include "ui/run_program.h"

#include <windows.h>

#include "win/unique_handle.h"

bool RunProgram(const std::string& program, const std::string& workingDirectory) {
  const std::string commandLine = "\"" + program + "\"";
  // One byte of the zero-filled buffer is kept for the terminator: a path of 1021 characters plus
  // two quotes just fits.
  if (commandLine.size() > 1023) return false;
  char buffer[1024] = {};
  commandLine.copy(buffer, commandLine.size());

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  startup.dwFlags |= STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(nullptr, buffer, nullptr, nullptr, TRUE, 0, nullptr,
                      workingDirectory.c_str(), &startup, &info)) {
    return false;
  }
  win::UniqueHandle process(info.hProcess);
  win::UniqueHandle thread(info.hThread);
  return true;
}
