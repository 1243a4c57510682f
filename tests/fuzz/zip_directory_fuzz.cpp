// Our reading of a ZIP archive's structure on arbitrary bytes, and every
// entry it finds on through the checks a name must pass before anything is
// written: extra fields, name reduction, name safety, the overlap check.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/entry_name_reduction.h"
#include "engine/entry_name_safety.h"
#include "engine/zip_central_directory.h"
#include "engine/zip_entry_overlap.h"

namespace {

constexpr uint16_t kUnicodePathId = 0x7075;
constexpr uint16_t kExtendedTimestampId = 0x5455;
constexpr uint16_t kZip64Id = 0x0001;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ArchiveBytes bytes;
  bytes.size = size;
  bytes.readAt = [data, size](uint64_t offset, void* out, size_t length) {
    if (offset > size || length > size - offset) return false;
    std::memcpy(out, data + offset, length);
    return true;
  };
  std::vector<CentralEntry> entries;
  if (ReadCentralDirectory(bytes, entries) != DirectoryStatus::kOk) return 0;
  for (const CentralEntry& e : entries) {
    // What the directory claims must lie inside the file.
    if (e.dataStart > e.dataEnd || e.dataEnd > size) __builtin_trap();
    std::string field;
    for (uint16_t id : {kUnicodePathId, kExtendedTimestampId, kZip64Id}) {
      if (FindExtraField(e.extra, id, field) && field.size() > e.extra.size()) __builtin_trap();
    }
    const std::string reduced = ReduceEntryName(e.rawName);
    // A plain widening stands in for the decoding, which needs the system.
    const std::wstring wide(reduced.begin(), reduced.end());
    IsSafeEntryName(e.rawName, wide);
  }
  EntriesOverlap(entries);
  return 0;
}
