#include "engine/system/terminate_processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include "engine/system/enabled_privilege.h"
#include "engine/system/process_name_match.h"
#include "win/unique_handle.h"

namespace {

const UINT kTerminatedExitCode = 0xFFFFFFFF;
// A terminated process ends as soon as its threads are gone and the system
// has closed its handles, well within a second even when loaded; a process
// still there after this long is stuck in the kernel, and the switch meets
// its files as it would meet any other holder's.
constexpr DWORD kEndWaitMs = 5000;

win::UniqueHandle OpenForTermination(DWORD processId) {
  return win::UniqueHandle(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
}

// The process's handle once it was told to end; none when it could not be.
win::UniqueHandle TerminateById(DWORD processId) {
  win::UniqueHandle process = OpenForTermination(processId);
  if (!process) {
    // Processes of other users and services open only with the debug
    // privilege; it is held just long enough for this one process.
    EnabledPrivilege debug("SeDebugPrivilege");
    if (!debug.enabled()) return win::UniqueHandle();
    process = OpenForTermination(processId);
  }
  if (!process || !TerminateProcess(process.get(), kTerminatedExitCode)) return win::UniqueHandle();
  return process;
}

}  // namespace

std::vector<StoppedProcess> TerminateProcessesByName(const std::string& name) {
  std::vector<StoppedProcess> matched;
  std::vector<win::UniqueHandle> handles;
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
    handles.push_back(TerminateById(entry.th32ProcessID));
    matched.push_back({entry.szExeFile, entry.th32ProcessID, handles.back().valid()});
  }

  // All were told first, so they end side by side; one deadline bounds the wait.
  const ULONGLONG start = GetTickCount64();
  for (size_t i = 0; i < matched.size(); ++i) {
    if (!handles[i]) continue;
    const ULONGLONG waited = GetTickCount64() - start;
    const DWORD left = waited < kEndWaitMs ? static_cast<DWORD>(kEndWaitMs - waited) : 0;
    matched[i].ended = WaitForSingleObject(handles[i].get(), left) == WAIT_OBJECT_0;
    matched[i].waitedMs = static_cast<DWORD>(GetTickCount64() - start);
  }
  return matched;
}
