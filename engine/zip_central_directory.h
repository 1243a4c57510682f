#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Our own reading of an archive's central directory and local header sizes:
// libzip keeps entry offsets to itself, and we need them to see where each
// entry's bytes lie in the file.

// Random access to the archive's bytes.
struct ArchiveBytes {
  uint64_t size = 0;
  // Reads exactly `length` bytes at `offset`; false on any shortfall.
  std::function<bool(uint64_t offset, void* out, size_t length)> readAt;
};

struct CentralEntry {
  std::string rawName;
  uint16_t versionMadeBy = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t dosTime = 0;
  uint16_t dosDate = 0;
  uint32_t crc = 0;
  uint32_t externalAttributes = 0;
  uint64_t compressedSize = 0;
  uint64_t uncompressedSize = 0;
  uint64_t localHeaderOffset = 0;
  uint64_t dataEnd = 0;  // end of the entry's compressed data in the file
};

enum class DirectoryStatus {
  kOk,
  kNotZip,     // no end-of-central-directory record that ends the file
  kAmbiguous,  // more than one such record: readers could disagree
  kMalformed,  // a record points outside the file or contradicts another
  kReadFailed,
};

// Fills entries in directory order, and comment with the archive comment.
DirectoryStatus ReadCentralDirectory(const ArchiveBytes& file, std::vector<CentralEntry>& entries,
                                     std::string* comment = nullptr);
