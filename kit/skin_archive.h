#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct zip;

namespace kit {

// A ZIP archive of layouts and images, opened from a copy in memory; entries
// are read by name.
class SkinArchive {
 public:
  SkinArchive();
  ~SkinArchive();
  SkinArchive(const SkinArchive&) = delete;
  SkinArchive& operator=(const SkinArchive&) = delete;

  // Replaces the archive with a copy of data. False (and closed) when the
  // bytes are not a readable ZIP archive.
  bool Open(const void* data, size_t size);
  void Close();
  bool IsOpen() const { return archive_ != nullptr; }
  // Bumped by every Open and Close, so caches of entries can tell.
  unsigned generation() const { return generation_; }

  // The whole entry, or false when it is missing or cannot be inflated.
  bool Read(const std::string& name, std::string* bytes) const;

 private:
  struct ZipCloser {
    void operator()(zip* archive) const;
  };
  std::vector<unsigned char> buffer_;
  std::unique_ptr<zip, ZipCloser> archive_;
  unsigned generation_ = 0;
};

// The one archive of the process that windows read their skin from.
SkinArchive& ProcessSkinArchive();

enum class SkinResourceLoad { kLoaded, kMissing, kUnreadable };

// Copies resource (type "ZIPRES", id) of a module into the process archive.
// kMissing when there is no such resource or it is empty.
SkinResourceLoad LoadSkinResource(HINSTANCE module, int id);

}  // namespace kit
