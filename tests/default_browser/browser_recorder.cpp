// Appends the command line it was started with, and a line end, to the file
// named by CORVANTA_RECORDER_OUT. A GUI program, as browsers are, so that no
// console host is brought up for it.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char out[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("CORVANTA_RECORDER_OUT", out, sizeof out)) return 2;
  HANDLE file = CreateFileA(out, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  const std::string line = std::string(GetCommandLineA()) + "\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
