#pragma once
#include <string>

// Tells every running process whose executable name contains the reduced
// name (see ReducedProcessName) to terminate, except the calling process.
// Does not wait for them to end. Processes that cannot be opened even with
// SeDebugPrivilege are passed over.
void TerminateProcessesByName(const std::string& name);
