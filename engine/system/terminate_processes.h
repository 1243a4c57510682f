#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A process that matched, whether it was told to end, and whether it had
// ended by the end of the wait, after how long.
struct StoppedProcess {
  std::string name;
  DWORD id = 0;
  bool terminated = false;
  bool ended = false;
  DWORD waitedMs = 0;
};

// Tells every running process whose executable name contains the reduced
// name (see ReducedProcessName) to terminate, except the calling process,
// then waits for those it told, together for at most a few seconds:
// TerminateProcess returns before the process has ended and closed its
// files. Processes that cannot be opened even with SeDebugPrivilege are
// passed over. Returns every matching process.
std::vector<StoppedProcess> TerminateProcessesByName(const std::string& name);
