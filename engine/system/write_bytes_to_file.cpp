#include "engine/system/write_bytes_to_file.h"

#include <windows.h>

#include "win/unique_handle.h"

bool WriteBytesToFile(const std::string& path, const char* bytes, int count) {
  if (count < 0) return false;
  win::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  // A full disk opens the file fine and fails here; the probe must see that.
  if (!WriteFile(file.get(), bytes, static_cast<DWORD>(count), &written, nullptr)) return false;
  return written == static_cast<DWORD>(count);
}
