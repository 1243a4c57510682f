#include "engine/terminate_processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include "engine/enabled_privilege.h"
#include "engine/process_name_match.h"
#include "win/unique_handle.h"

namespace {

const UINT kTerminatedExitCode = 0xFFFFFFFF;

win::UniqueHandle OpenForTermination(DWORD processId) {
  return win::UniqueHandle(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
}

void TerminateById(DWORD processId) {
  win::UniqueHandle process = OpenForTermination(processId);
  if (process) {
    TerminateProcess(process.get(), kTerminatedExitCode);
    return;
  }
  // Processes of other users and services open only with the debug
  // privilege; it is held just long enough for this one process.
  EnabledPrivilege debug("SeDebugPrivilege");
  if (!debug.enabled()) return;
  process = OpenForTermination(processId);
  if (process) TerminateProcess(process.get(), kTerminatedExitCode);
}

}  // namespace

void TerminateProcessesByName(const std::string& name) {
  const std::string target = ReducedProcessName(name);
  win::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return;
  const DWORD self = GetCurrentProcessId();
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == self) continue;
    if (ProcessNameMatches(entry.szExeFile, target)) TerminateById(entry.th32ProcessID);
  }
}
