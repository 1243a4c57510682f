// Downloads one address with DownloadFile and prints what it took:
//   bench_download <address> <target file>
// Output: "seconds=<s> bytes=<n> peak_working_set=<bytes> result=<rc>".
// The 1000 ms pause that DownloadFile always ends with is subtracted.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "net/download_file.h"
#include "win/unique_handle.h"

// Times one transfer into a freshly truncated file, from just before DownloadFile until the handle
// is closed, then reads the file's size by name and the process's peak memory. A wrong argument
// count or a target that cannot be created returns 2 before the clock starts; otherwise the exit
// code is the printed result, 0 or 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_download <address> <target>\n");
    return 2;
  }
  win::UniqueHandle target(CreateFileA(argv[2], GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!target) {
    std::fprintf(stderr, "cannot create %s\n", argv[2]);
    return 2;
  }
  TransferControl control;
  control.onPercent = [](int) {};
  std::string error;
  LARGE_INTEGER freq, t0, t1;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&t0);
  const DownloadResult result = DownloadFile(argv[1], target.get(), error, control);
  // Closed inside the timed span, so the close counts too, and before the size query, as a
  // directory entry can lag behind while a handle is open.
  target.reset();
  const int rc = result == DownloadResult::kCompleted ? 0 : 1;
  QueryPerformanceCounter(&t1);
  // At 10,000,000 ticks per second, 35,000,000 ticks are 3.5 s, printed as 2.500.
  const double seconds = double(t1.QuadPart - t0.QuadPart) / double(freq.QuadPart) - 1.0;

  WIN32_FILE_ATTRIBUTE_DATA info = {};
  GetFileAttributesExA(argv[2], GetFileExInfoStandard, &info);
  const unsigned long long bytes =
      (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  std::printf("seconds=%.3f bytes=%llu peak_working_set=%llu result=%d\n", seconds, bytes,
              static_cast<unsigned long long>(pmc.PeakWorkingSetSize), rc);
  return rc;
}
