/*
 * Gives each test a fresh folder under the system's temp path and deletes it, contents included,
 * when the TempDir goes out of scope. Beside it stand whole-file read and write helpers and path
 * conversion through functions that Wine's kernel32 exports.
 */
#include "tests/support/temp_dir.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

#include "win/find_handle.h"

namespace {
std::atomic<int> counter{0};
}

TempDir::TempDir() {
  char base[MAX_PATH + 1] = {};
  GetTempPathA(sizeof base, base);
  // A name already taken, perhaps by an earlier process with the same id, moves on to the next
  // number. After 1000 failures path_ stays empty and the destructor removes nothing.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "ctest-%lu-%d", GetCurrentProcessId(), counter++);
    std::string candidate = std::string(base) + name;
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  if (!path_.empty()) RemoveTree(path_);
}

bool RemoveTree(const std::string& path) {
  DWORD attrs = GetFileAttributesA(path.c_str());
  // A path that is already gone counts as removed.
  if (attrs == INVALID_FILE_ATTRIBUTES) return true;
  // Windows refuses to delete a read-only file, so the flag is cleared first.
  SetFileAttributesA(path.c_str(), attrs & ~FILE_ATTRIBUTE_READONLY);
  // A link is removed itself; what it points at is left alone.
  if ((attrs & FILE_ATTRIBUTE_DIRECTORY) && !(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAA fd;
    win::FindHandle find(FindFirstFileA((path + "\\*").c_str(), &fd));
    if (find.valid()) {
      do {
        std::string name = fd.cFileName;
        if (name != "." && name != "..") RemoveTree(path + "\\" + name);
      } while (FindNextFileA(find.get(), &fd));
    }
  }
  // A link to a folder carries the directory attribute too and is removed here, without its
  // contents having been visited.
  if (attrs & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryA(path.c_str()) != 0;
  return DeleteFileA(path.c_str()) != 0;
}

// A file that cannot be opened and an empty file both give an empty string.
std::string ReadFileBytes(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so the file is closed even after a short write; it also reports buffered
  // data that could not be written.
  return std::fclose(f) == 0 && ok;
}

namespace {
using ToUnix = char*(CDECL*)(LPCWSTR);
using ToDos = WCHAR*(CDECL*)(const char*);

// Null on real Windows, where these exports do not exist; both converters then return an empty
// string.
FARPROC WineExport(const char* name) {
  return GetProcAddress(GetModuleHandleA("kernel32.dll"), name);
}
}  // namespace

std::string WindowsPathOf(const std::string& unixPath) {
  auto fn = reinterpret_cast<ToDos>(WineExport("wine_get_dos_file_name"));
  if (!fn) return std::string();
  WCHAR* w = fn(unixPath.c_str());
  if (!w) return std::string();
  char buf[4 * MAX_PATH] = {};
  WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
  // Wine allocates the result on the process heap and leaves freeing it to the caller.
  HeapFree(GetProcessHeap(), 0, w);
  return buf;
}

std::string UnixPathOf(const std::string& windowsPath) {
  auto fn = reinterpret_cast<ToUnix>(WineExport("wine_get_unix_file_name"));
  if (!fn) return std::string();
  WCHAR w[4 * MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, w, 4 * MAX_PATH);
  char* u = fn(w);
  if (!u) return std::string();
  std::string out = u;
  HeapFree(GetProcessHeap(), 0, u);
  return out;
}
