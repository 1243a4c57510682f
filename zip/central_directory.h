#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Our own reading of an archive's central directory and local header sizes:
// where each entry's bytes lie in the file, and what the directory says of
// them. It is the only reading of the archive's structure, so nothing else
// can see other entries or other offsets than the ones checked here.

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
  std::string extra;              // the central header's extra fields
  uint64_t localExtraOffset = 0;  // where the local header's extra fields lie
  uint16_t localExtraLength = 0;
  uint64_t dataStart = 0;  // start of the entry's compressed data in the file
  uint64_t dataEnd = 0;    // end of the entry's compressed data in the file
};

enum class DirectoryStatus {
  kOk,
  kNotZip,     // no end-of-central-directory record that ends the file
  kAmbiguous,  // more than one such record: readers could disagree
  kMalformed,  // a record points outside the file or contradicts another
  kReadFailed,
};

// Fills entries in directory order.
DirectoryStatus ReadCentralDirectory(const ArchiveBytes& file, std::vector<CentralEntry>& entries);

// The same in steps, for an archive whose bytes are not all at hand: where
// the directory lies (from the end record and the Zip64 records), ...
struct DirectoryLocation {
  uint64_t entryCount = 0;
  uint64_t size = 0;
  uint64_t offset = 0;
  uint64_t end = 0;  // where the directory must end: the first end record
};
DirectoryStatus LocateCentralDirectory(const ArchiveBytes& file, DirectoryLocation& where);
// ... its entries, without their local headers (data fields left 0), ...
DirectoryStatus ReadCentralEntries(const ArchiveBytes& file, const DirectoryLocation& where,
                                   std::vector<CentralEntry>& entries);
// ... and one entry's local header, which must lie, with the entry's
// compressed data, before `limit`: fills the local extra and data fields.
DirectoryStatus ReadLocalHeader(const ArchiveBytes& file, uint64_t limit, CentralEntry& entry);

// The data of the extra field with this id in a block of extra fields;
// false when the block holds none (or is malformed before it).
bool FindExtraField(const std::string& extra, uint16_t id, std::string& field);
