// Stands in for a program that another program starts: appends its command
// line, one per line, to "command-lines.txt" beside itself, then exits.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string log = self;
  log = log.substr(0, log.find_last_of('\\') + 1) + "command-lines.txt";
  FILE* f = std::fopen(log.c_str(), "ab");
  if (!f) return 1;
  std::fprintf(f, "%s\n", GetCommandLineA());
  std::fclose(f);
  return 0;
}
