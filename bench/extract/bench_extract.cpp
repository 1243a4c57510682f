// Times one UnzipToFolder call; prints the seconds it took and the process's
// peak working set in megabytes.
// Usage: bench_extract <archive> <target folder>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "engine/extract/unzip_to_folder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_extract <archive> <target folder>\n");
    return 2;
  }
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  std::string error;
  const bool ok = UnzipToFolder(argv[1], argv[2], error);
  QueryPerformanceCounter(&stop);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("%.3f %.1f\n", double(stop.QuadPart - start.QuadPart) / double(frequency.QuadPart),
              double(memory.PeakWorkingSetSize) / (1 << 20));
  if (!ok) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
