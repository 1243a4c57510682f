#include "ui/library_search.h"

#include <iterator>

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

// System code loads these by bare name when the installer first needs them
// (the proxy look-up, the shell). Where such a load ignores
// the default directories (Windows 7 without SetDefaultDllDirectories; under
// Wine, the loads of its own libraries), the exe's folder comes first.
// Loaded from the system folder now, they are found already loaded then.
const wchar_t* const kLoadedByNameLater[] = {
    L"dhcpcsvc.dll",  // the proxy look-up (WPAD)
    L"propsys.dll",   // the shell, in a windowed installation
};

// Their own imports come from the default directories when those are set,
// else from the library's folder first.
int PreloadFromSystemFolder(bool defaultDirectoriesSet) {
  const DWORD flags = defaultDirectoriesSet ? 0 : LOAD_WITH_ALTERED_SEARCH_PATH;
  wchar_t system[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return static_cast<int>(std::size(kLoadedByNameLater));
  int failures = 0;
  for (const wchar_t* name : kLoadedByNameLater) {
    const std::wstring path = std::wstring(system, n) + L"\\" + name;
    if (!LoadLibraryExW(path.c_str(), nullptr, flags)) ++failures;
  }
  return failures;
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
  r.preloadFailures = PreloadFromSystemFolder(r.defaultDirectoriesError == 0);
  return r;
}

std::string DescribeLibrarySearch(const LibrarySearchRestriction& r) {
  return Outcome("default directories: system folder only", r.defaultDirectoriesError) + "; " +
         Outcome("DLL directory: none", r.dllDirectoryError) + "; " +
         Outcome("image loads: system folder first", r.preferSystem32Error) + "; " +
         "preloaded from the system folder: " +
         (r.preloadFailures ? std::to_string(r.preloadFailures) + " failed" : std::string("all"));
}
