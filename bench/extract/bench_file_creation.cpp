// The file system's share of an extraction, as a peer for bench_extract:
// creates the folders of a listed archive, then its files with nothing to
// read or decode, writing zeros of each file's size, stamping and closing
// each file on a few threads, the way the extraction's writers do. Prints
// the seconds the folders took and the seconds the files took: both are
// work that any extraction through these calls has to do.
// Usage: bench_file_creation <list> <target folder> <threads>
//   list: UTF-8 lines "<name>\t<size>", names as stored ('/' between folders,
//   a trailing '/' for a folder).
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kLineBytes = 8192;
constexpr DWORD kZeroBlockBytes = 1 << 20;
// Any fixed time: only the cost of stamping counts.
constexpr FILETIME kStamp = {0x5A5A0000, 0x01D9A000};

struct ListedFile {
  std::wstring path;
  unsigned long long size;
};

std::wstring Wide(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

// Reads the list and creates every folder it names.
bool ReadListAndCreateFolders(const char* listPath, const std::wstring& base,
                              std::vector<ListedFile>& files) {
  FILE* list = std::fopen(listPath, "rb");
  if (!list) return false;
  std::set<std::wstring> folders;
  char line[kLineBytes];
  while (std::fgets(line, sizeof line, list)) {
    char* tab = std::strchr(line, '\t');
    if (!tab) continue;
    *tab = '\0';
    std::wstring path = base + L"\\" + Wide(line);
    for (wchar_t& c : path) {
      if (c == L'/') c = L'\\';
    }
    for (size_t at = path.find(L'\\', base.size() + 1); at != std::wstring::npos;
         at = path.find(L'\\', at + 1)) {
      const std::wstring folder = path.substr(0, at);
      if (folders.insert(folder).second) CreateDirectoryW(folder.c_str(), nullptr);
    }
    if (path.back() != L'\\') files.push_back({path, std::strtoull(tab + 1, nullptr, 10)});
  }
  std::fclose(list);
  return true;
}

bool WriteZeros(HANDLE file, unsigned long long size, const std::vector<char>& zeros) {
  while (size > 0) {
    const DWORD chunk = size < kZeroBlockBytes ? static_cast<DWORD>(size) : kZeroBlockBytes;
    DWORD written = 0;
    if (!WriteFile(file, zeros.data(), chunk, &written, nullptr) || written != chunk) return false;
    size -= chunk;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_file_creation <list> <target folder> <threads>\n");
    return 2;
  }
  const int threadCount = std::atoi(argv[3]);
  LARGE_INTEGER frequency, start, foldersDone, stop;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  std::vector<ListedFile> files;
  if (!ReadListAndCreateFolders(argv[1], Wide(argv[2]), files)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QueryPerformanceCounter(&foldersDone);
  const std::vector<char> zeros(kZeroBlockBytes);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto createFiles = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      HANDLE file = CreateFileW(files[i].path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE) {
        failed = true;
        continue;
      }
      if (!WriteZeros(file, files[i].size, zeros)) failed = true;
      SetFileTime(file, nullptr, nullptr, &kStamp);
      CloseHandle(file);
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < threadCount; ++i) threads.emplace_back(createFiles);
  for (std::thread& thread : threads) thread.join();

  QueryPerformanceCounter(&stop);
  const double ticks = double(frequency.QuadPart);
  std::printf("%.3f %.3f\n", double(foldersDone.QuadPart - start.QuadPart) / ticks,
              double(stop.QuadPart - foldersDone.QuadPart) / ticks);
  if (failed) {
    std::fprintf(stderr, "some files could not be created or written\n");
    return 1;
  }
  return 0;
}
