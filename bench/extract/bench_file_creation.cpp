// The file system's share of an extraction, as a peer for bench_extract:
// creates the folders of a listed archive, then its files with nothing to
// read or decode, writing zeros of each file's size, stamping and closing
// each file on a few threads, the way the extraction's writers do. Prints
// the seconds the folders took and the seconds the files took: both are
// work that any extraction through these calls has to do.
// Usage: bench_file_creation <list> <threads>
//   list: UTF-16LE lines; the first names the target folder, each further one
//   "<name>\t<size>" with '\\' between folders and a trailing '\\' for a folder.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kZeroBlockBytes = 1 << 20;
// Any fixed time: only the cost of stamping counts.
constexpr FILETIME kStamp = {0x5A5A0000, 0x01D9A000};

struct ListedFile {
  std::wstring path;
  unsigned long long size;
};

// Reads the list and creates every folder it names.
bool ReadListAndCreateFolders(const char* listPath, std::vector<ListedFile>& files) {
  FILE* list = std::fopen(listPath, "rb");
  if (!list) return false;
  std::fseek(list, 0, SEEK_END);
  const long bytes = std::ftell(list);
  std::fseek(list, 0, SEEK_SET);
  std::wstring text(bytes > 0 ? static_cast<size_t>(bytes) / sizeof(wchar_t) : 0, L'\0');
  const size_t read = std::fread(&text[0], sizeof(wchar_t), text.size(), list);
  std::fclose(list);
  if (read != text.size()) return false;

  size_t lineEnd = text.find(L'\n');
  if (lineEnd == std::wstring::npos) return false;
  const std::wstring base = text.substr(0, lineEnd);
  std::set<std::wstring> folders;
  for (size_t at = lineEnd + 1; at < text.size(); at = lineEnd + 1) {
    lineEnd = text.find(L'\n', at);
    if (lineEnd == std::wstring::npos) lineEnd = text.size();
    const size_t tab = text.find(L'\t', at);
    if (tab == std::wstring::npos || tab > lineEnd) continue;
    const std::wstring path = base + L"\\" + text.substr(at, tab - at);
    for (size_t cut = path.find(L'\\', base.size() + 1); cut != std::wstring::npos;
         cut = path.find(L'\\', cut + 1)) {
      const std::wstring folder = path.substr(0, cut);
      if (folders.insert(folder).second) CreateDirectoryW(folder.c_str(), nullptr);
    }
    if (path.back() != L'\\') {
      files.push_back({path, std::wcstoull(text.c_str() + tab + 1, nullptr, 10)});
    }
  }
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
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_file_creation <list> <threads>\n");
    return 2;
  }
  const int threadCount = std::atoi(argv[2]);
  LARGE_INTEGER frequency, start, foldersDone, stop;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  std::vector<ListedFile> files;
  if (!ReadListAndCreateFolders(argv[1], files)) {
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
