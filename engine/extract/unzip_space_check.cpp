#include "engine/extract/unzip_space_check.h"

#include <windows.h>

namespace {

// The folder itself or its nearest existing ancestor.
std::string NearestExistingFolder(std::string path) {
  for (;;) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    if (path.empty()) return path;
    const DWORD attributes = GetFileAttributesA((path + "\\").c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return path + "\\";
    }
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return std::string();
    path.erase(cut);
  }
}

}  // namespace

bool VolumeHasRoomFor(const std::string& folder, uint64_t bytes) {
  if (bytes == 0) return true;
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return true;
  const std::string existing = NearestExistingFolder(std::string(full, length));
  ULARGE_INTEGER available;
  if (existing.empty() || !GetDiskFreeSpaceExA(existing.c_str(), &available, nullptr, nullptr)) {
    return true;
  }
  return bytes <= available.QuadPart;
}
