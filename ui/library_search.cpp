#include "ui/library_search.h"

namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
using SetProcessMitigationPolicyFn = BOOL(WINAPI*)(PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);

// Found by name: a system without them must still start.
template <typename Fn>
Fn Kernel32Function(const char* name) {
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (!kernel32) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel32, name)));
}

DWORD ResultOf(BOOL ok) { return ok ? 0 : GetLastError(); }

DWORD RestrictDefaultDirectories() {
  auto setDefault = Kernel32Function<SetDefaultDllDirectoriesFn>("SetDefaultDllDirectories");
  if (!setDefault) return ERROR_PROC_NOT_FOUND;
  return ResultOf(setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32));
}

DWORD PreferSystem32Images() {
  auto setPolicy = Kernel32Function<SetProcessMitigationPolicyFn>("SetProcessMitigationPolicy");
  if (!setPolicy) return ERROR_PROC_NOT_FOUND;
  PROCESS_MITIGATION_IMAGE_LOAD_POLICY policy = {};
  policy.PreferSystem32Images = 1;
  return ResultOf(setPolicy(ProcessImageLoadPolicy, &policy, sizeof policy));
}

std::string Outcome(const char* step, DWORD error) {
  return std::string(step) + (error ? " failed (error " + std::to_string(error) + ")" : " set");
}

}  // namespace

LibrarySearchRestriction RestrictLibrarySearch() {
  LibrarySearchRestriction r;
  r.defaultDirectoriesError = RestrictDefaultDirectories();
  r.dllDirectoryError = ResultOf(SetDllDirectoryW(L""));
  r.preferSystem32Error = PreferSystem32Images();
  return r;
}

std::string DescribeLibrarySearch(const LibrarySearchRestriction& r) {
  return Outcome("default directories: system folder only", r.defaultDirectoriesError) + "; " +
         Outcome("DLL directory: none", r.dllDirectoryError) + "; " +
         Outcome("image loads: system folder first", r.preferSystem32Error);
}
