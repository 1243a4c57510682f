#include "engine/system/terminate_processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include "engine/system/enabled_privilege.h"
#include "engine/system/process_name_match.h"
#include "win/unique_handle.h"

namespace {

const UINT kTerminatedExitCode = 0xFFFFFFFF;

win::UniqueHandle OpenForTermination(DWORD processId) {
  return win::UniqueHandle(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
}

bool TerminateById(DWORD processId) {
  win::UniqueHandle process = OpenForTermination(processId);
  if (process) return TerminateProcess(process.get(), kTerminatedExitCode) != 0;
  // Processes of other users and services open only with the debug
  // privilege; it is held just long enough for this one process.
  EnabledPrivilege debug("SeDebugPrivilege");
  if (!debug.enabled()) return false;
  process = OpenForTermination(processId);
  return process && TerminateProcess(process.get(), kTerminatedExitCode) != 0;
}

}  // namespace

std::vector<StoppedProcess> TerminateProcessesByName(const std::string& name) {
  std::vector<StoppedProcess> matched;
  const std::string target = ReducedProcessName(name);
  win::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return matched;
  const DWORD self = GetCurrentProcessId();
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == self) continue;
    if (!ProcessNameMatches(entry.szExeFile, target)) continue;
    matched.push_back({entry.szExeFile, entry.th32ProcessID, TerminateById(entry.th32ProcessID)});
  }
  return matched;
}
