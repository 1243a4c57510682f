// Stands in for a started program. Beside its own exe it appends, one line
// per start, the command line it was started with to "command-lines.txt",
// and how it was started to "starts.txt": its parent's exe name, its working
// folder and, for an argument --probe-handle=<hex>, whether that handle
// value is open in it on a file named "inherit-probe.txt" (so inherited).
// Its environment is not used: a start through the desktop shell gets the
// shell's. A GUI program, as browsers are, so that no console host is
// brought up for it.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kProbeArgument[] = "--probe-handle=";
const char kProbeFileName[] = "inherit-probe.txt";

std::string ParentName() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return "?";
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (entry.th32ProcessID == GetCurrentProcessId()) parent = entry.th32ParentProcessID;
  std::string name = "?";
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (parent && entry.th32ProcessID == parent) name = entry.szExeFile;
  CloseHandle(snapshot);
  return name;
}

// "inherited", "not inherited", or "" without a probe argument.
std::string ProbeState(const char* commandLine) {
  const char* at = std::strstr(commandLine, kProbeArgument);
  if (!at) return "";
  const auto value = std::strtoull(at + sizeof kProbeArgument - 1, nullptr, 16);
  char path[MAX_PATH] = {};
  const DWORD n = GetFinalPathNameByHandleA(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(value)),
                                            path, sizeof path, 0);
  const size_t nameLength = sizeof kProbeFileName - 1;
  const bool inherited = n > nameLength && n < sizeof path &&
                         lstrcmpiA(path + n - nameLength, kProbeFileName) == 0;
  return inherited ? "inherited" : "not inherited";
}

void Append(const std::string& file, const std::string& line) {
  HANDLE h = CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(h);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char self[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  if (n == 0 || n >= sizeof self) return 2;
  std::string folder(self, n);
  folder.erase(folder.rfind('\\'));
  char cwd[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof cwd, cwd);
  const char* commandLine = GetCommandLineA();
  std::string start = "parent=" + ParentName() + " cwd=" + cwd;
  const std::string probe = ProbeState(commandLine);
  if (!probe.empty()) start += " handle=" + probe;
  // starts.txt first: a reader waits for command-lines.txt.
  Append(folder + "\\starts.txt", start + "\n");
  Append(folder + "\\command-lines.txt", std::string(commandLine) + "\n");
  return 0;
}
