#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A process that matched, and whether it was told to end.
struct StoppedProcess {
  std::string name;
  DWORD id = 0;
  bool terminated = false;
};

// Tells every running process whose executable name contains the reduced
// name (see ReducedProcessName) to terminate, except the calling process.
// Does not wait for them to end. Processes that cannot be opened even with
// SeDebugPrivilege are passed over. Returns every matching process.
std::vector<StoppedProcess> TerminateProcessesByName(const std::string& name);
