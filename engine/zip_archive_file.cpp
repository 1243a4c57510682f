#include "engine/zip_archive_file.h"

#include <algorithm>

namespace {

bool ReadAt(HANDLE file, uint64_t offset, void* out, size_t length) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file, position, nullptr, FILE_BEGIN)) return false;
  char* to = static_cast<char*>(out);
  while (length > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(length, 1u << 20));
    DWORD got = 0;
    if (!ReadFile(file, to, chunk, &got, nullptr) || got == 0) return false;
    to += got;
    length -= got;
  }
  return true;
}

}  // namespace

bool ArchiveBytesOf(HANDLE file, ArchiveBytes& bytes) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return false;
  bytes.size = static_cast<uint64_t>(size.QuadPart);
  bytes.readAt = [file](uint64_t offset, void* out, size_t length) {
    return ReadAt(file, offset, out, length);
  };
  return true;
}
