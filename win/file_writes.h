#pragma once
#include <windows.h>

#include <cstddef>

namespace win {

// Writes all `length` bytes at the file's position: WriteFile may write less
// than asked, and takes at most a DWORD's worth in one call.
inline bool WriteAll(HANDLE file, const char* data, size_t length) {
  while (length > 0) {
    const DWORD piece = length > MAXDWORD ? MAXDWORD : static_cast<DWORD>(length);
    DWORD written = 0;
    if (!WriteFile(file, data, piece, &written, nullptr) || written == 0) return false;
    data += written;
    length -= written;
  }
  return true;
}

// Cuts the file to no bytes, its position at the start.
inline bool EmptyFile(HANDLE file) {
  LARGE_INTEGER start{};
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

}  // namespace win
