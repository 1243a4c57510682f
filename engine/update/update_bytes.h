#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/extract/archive_file.h"
#include "win/unique_handle.h"
#include "zip/central_directory.h"

// The bytes an update extracts from, read as one archive: the span of the
// remote archive fetched last (kept in a file, at its archive offsets) and
// the installed files that may be reused, each placed past the archive's
// end as if it were a stored entry. A read of anything else fails, and so
// does a read of an installed file that cannot be opened (one held without
// read sharing): its entry is then fetched instead.
class UpdateBytes {
 public:
  explicit UpdateBytes(uint64_t archiveSize) : next_(archiveSize) {}
  UpdateBytes(const UpdateBytes&) = delete;
  UpdateBytes& operator=(const UpdateBytes&) = delete;

  // Where an installed file of `size` bytes lies among these bytes.
  uint64_t PlaceInstalled(const std::wstring& path, uint64_t size);
  // The archive's bytes [first, end) are now those of the file at `path`.
  bool HoldSpan(const std::string& path, uint64_t first, uint64_t end);
  // Closes the installed file held open; later reads of installed files fail.
  void ReleaseInstalled();

  // Reads through this object, which must outlive the result.
  ArchiveBytes View();

 private:
  struct Installed {
    std::wstring path;
    uint64_t size = 0;
  };
  bool Read(uint64_t offset, void* out, size_t length);
  bool ReadInstalled(uint64_t offset, void* out, size_t length);

  uint64_t next_;  // where the next installed file goes
  std::map<uint64_t, Installed> installed_;  // by offset
  uint64_t openOffset_ = UINT64_MAX;         // the installed file open now
  win::UniqueHandle openFile_;
  std::unique_ptr<ArchiveFile> span_;
  uint64_t spanFirst_ = 0;
  uint64_t spanEnd_ = 0;
};
