#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes small ZIP archives byte by byte (stored or deflated entries), including
// the broken and hostile ones that no archiving tool will make.
struct CraftedEntry {
  std::string name;
  std::string data;
  uint8_t madeBySystem = 0;  // 0 MS-DOS, 3 Unix, 7 Macintosh, 10 NTFS
  uint32_t externalAttributes = 0x20;
  uint16_t dosTime = 0x28A4;  // 05:05:08
  uint16_t dosDate = 0x5264;  // 2021-03-04
  uint16_t flags = 0;
  std::string extra;         // extra fields in both headers
  bool wrongCrc = false;
  int64_t declaredSize = -1;  // uncompressed size written instead of data.size()
  bool zip64Size = false;     // declaredSize goes into Zip64 extra fields
  bool deflated = false;      // data compressed with raw deflate, method 8
};

// A file entry with the defaults above.
inline CraftedEntry File(const std::string& name, const std::string& data) {
  CraftedEntry e;
  e.name = name;
  e.data = data;
  return e;
}

class ZipWriter {
 public:
  // Local header and data; returns the header's offset.
  uint64_t AddLocal(const CraftedEntry& entry);
  void AddCentral(const CraftedEntry& entry, uint64_t localOffset);
  // Central directory and end record; returns the whole archive.
  std::string Finish(const std::string& comment = "");

  // A local header with its data, as AddLocal would write it.
  static std::string LocalRecord(const CraftedEntry& entry);

 private:
  std::string bytes_;
  std::string central_;
  uint16_t count_ = 0;
};

// Local headers in order, then the directory.
std::string CraftZip(const std::vector<CraftedEntry>& entries);

// An extended-timestamp extra field with the given flags and values.
std::string TimestampExtra(uint8_t flags, const std::vector<int32_t>& values);
