// A library planted beside a program under a system library's name. When a
// process loads it, it leaves "<its file name>.<process id>.loaded", holding
// the loading program's path, in the folder that CORVANTA_PLANT_RECORDS
// names (else its own folder), and does nothing else: it exports nothing.
#include <windows.h>

#include <string>

namespace {

const wchar_t kRecordsVariable[] = L"CORVANTA_PLANT_RECORDS";

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  return n && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

void RecordLoad(HMODULE self) {
  const std::wstring library = ModulePath(self);
  const std::wstring program = ModulePath(nullptr);
  if (library.empty()) return;
  wchar_t folder[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(kRecordsVariable, folder, MAX_PATH);
  const std::wstring records = n && n < MAX_PATH ? std::wstring(folder, n) : FolderOf(library);
  const std::wstring record = records + L"\\" + library.substr(library.rfind(L'\\') + 1) + L"." +
                              std::to_wstring(GetCurrentProcessId()) + L".loaded";
  HANDLE file = CreateFileW(record.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, program.data(), static_cast<DWORD>(program.size() * sizeof(wchar_t)), &written,
            nullptr);
  CloseHandle(file);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) RecordLoad(self);
  return TRUE;
}
