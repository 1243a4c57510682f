#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "zip/central_directory.h"

namespace kit {

// A ZIP archive of layouts and images, opened from a copy in memory; entries
// are read by name.
class SkinArchive {
 public:
  SkinArchive() = default;
  SkinArchive(const SkinArchive&) = delete;
  SkinArchive& operator=(const SkinArchive&) = delete;

  // Replaces the archive with a copy of data. False (and closed) when the
  // bytes are not a readable ZIP archive.
  bool Open(const void* data, size_t size);
  void Close();
  bool IsOpen() const { return open_; }
  // Bumped by every Open and Close, so caches of entries can tell.
  unsigned generation() const { return generation_; }

  // The whole entry (its name compared without regard to ASCII case), or
  // false when it is missing, too large or cannot be decoded intact.
  bool Read(const std::string& name, std::string* bytes) const;

  // No layout or image comes near this; a larger declared size is refused
  // rather than allocated.
  static constexpr uint64_t kMaxEntrySize = 64u << 20;

 private:
  ArchiveBytes BytesOfBuffer() const;

  std::vector<unsigned char> buffer_;
  std::vector<CentralEntry> entries_;
  bool open_ = false;
  unsigned generation_ = 0;
};

// The one archive of the process that windows read their skin from.
SkinArchive& ProcessSkinArchive();

enum class SkinResourceLoad { kLoaded, kMissing, kUnreadable };

// Copies resource (type "ZIPRES", id) of a module into the process archive.
// kMissing when there is no such resource or it is empty.
SkinResourceLoad LoadSkinResource(HINSTANCE module, int id);

}  // namespace kit
