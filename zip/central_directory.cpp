#include "zip/central_directory.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kMaxCommentSize = 0xFFFF;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr uint16_t kZip64ExtraId = 0x0001;

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Get64(const uint8_t* p) { return Get32(p) | static_cast<uint64_t>(Get32(p + 4)) << 32; }

// a + b <= limit without overflow.
bool FitsWithin(uint64_t a, uint64_t b, uint64_t limit) { return a <= limit && b <= limit - a; }

// The end record is the one whose comment reaches exactly to the end of the file.
DirectoryStatus FindEndRecord(const ArchiveBytes& file, uint64_t& recordOffset) {
  if (file.size < kEndRecordSize) return DirectoryStatus::kNotZip;
  const size_t tailSize =
      static_cast<size_t>(std::min<uint64_t>(file.size, kEndRecordSize + kMaxCommentSize));
  std::vector<uint8_t> tail(tailSize);
  if (!file.readAt(file.size - tailSize, tail.data(), tailSize)) return DirectoryStatus::kReadFailed;
  int found = 0;
  for (size_t at = 0; at + kEndRecordSize <= tailSize; ++at) {
    if (Get32(&tail[at]) != kEndSignature) continue;
    if (at + kEndRecordSize + Get16(&tail[at + 20]) != tailSize) continue;
    recordOffset = file.size - tailSize + at;
    ++found;
  }
  if (found == 0) return DirectoryStatus::kNotZip;
  return found == 1 ? DirectoryStatus::kOk : DirectoryStatus::kAmbiguous;
}

DirectoryStatus ReadZip64Location(const ArchiveBytes& file, uint64_t endOffset,
                                  DirectoryLocation& where, bool& present) {
  present = false;
  if (endOffset < kZip64LocatorSize) return DirectoryStatus::kOk;
  uint8_t locator[kZip64LocatorSize];
  if (!file.readAt(endOffset - kZip64LocatorSize, locator, sizeof locator)) {
    return DirectoryStatus::kReadFailed;
  }
  if (Get32(locator) != kZip64LocatorSignature) return DirectoryStatus::kOk;
  present = true;
  const uint64_t recordOffset = Get64(locator + 8);
  if (Get32(locator + 4) != 0 || Get32(locator + 16) > 1) return DirectoryStatus::kMalformed;
  if (!FitsWithin(recordOffset, kZip64EndSize, endOffset - kZip64LocatorSize)) {
    return DirectoryStatus::kMalformed;
  }
  uint8_t record[kZip64EndSize];
  if (!file.readAt(recordOffset, record, sizeof record)) return DirectoryStatus::kReadFailed;
  if (Get32(record) != kZip64EndSignature) return DirectoryStatus::kMalformed;
  if (Get32(record + 16) != 0 || Get32(record + 20) != 0) return DirectoryStatus::kMalformed;
  where.entryCount = Get64(record + 32);
  if (Get64(record + 24) != where.entryCount) return DirectoryStatus::kMalformed;
  where.size = Get64(record + 40);
  where.offset = Get64(record + 48);
  where.end = recordOffset;
  return DirectoryStatus::kOk;
}

}  // namespace

DirectoryStatus LocateCentralDirectory(const ArchiveBytes& file, DirectoryLocation& where) {
  uint64_t endOffset = 0;
  DirectoryStatus status = FindEndRecord(file, endOffset);
  if (status != DirectoryStatus::kOk) return status;
  uint8_t record[kEndRecordSize];
  if (!file.readAt(endOffset, record, sizeof record)) return DirectoryStatus::kReadFailed;
  if (Get16(record + 4) != 0 || Get16(record + 6) != 0 || Get16(record + 8) != Get16(record + 10)) {
    return DirectoryStatus::kMalformed;  // split archives are not read
  }
  bool zip64 = false;
  status = ReadZip64Location(file, endOffset, where, zip64);
  if (status != DirectoryStatus::kOk) return status;
  if (!zip64) {
    where.entryCount = Get16(record + 10);
    where.size = Get32(record + 12);
    where.offset = Get32(record + 16);
    where.end = endOffset;
  }
  if (!FitsWithin(where.offset, where.size, where.end)) return DirectoryStatus::kMalformed;
  if (where.entryCount > where.size / kCentralHeaderSize) return DirectoryStatus::kMalformed;
  return DirectoryStatus::kOk;
}

namespace {

// Takes the 64-bit values that the Zip64 extra field holds for the fields
// whose 32-bit (or 16-bit) value is saturated.
bool ApplyZip64Extra(const uint8_t* extra, size_t length, CentralEntry& e) {
  size_t at = 0;
  while (at + 4 <= length) {
    const uint16_t id = Get16(extra + at);
    const uint16_t size = Get16(extra + at + 2);
    if (at + 4 + size > length) return false;
    if (id == kZip64ExtraId) {
      const uint8_t* p = extra + at + 4;
      size_t left = size;
      uint64_t* fields[] = {&e.uncompressedSize, &e.compressedSize, &e.localHeaderOffset};
      for (uint64_t* field : fields) {
        if (*field != 0xFFFFFFFFu) continue;
        if (left < 8) return false;
        *field = Get64(p);
        p += 8;
        left -= 8;
      }
      return true;
    }
    at += 4 + size;
  }
  return true;
}

DirectoryStatus ParseCentralEntries(const std::vector<uint8_t>& directory, uint64_t count,
                                    std::vector<CentralEntry>& entries) {
  size_t at = 0;
  for (uint64_t i = 0; i < count; ++i) {
    if (directory.size() - at < kCentralHeaderSize) return DirectoryStatus::kMalformed;
    const uint8_t* h = directory.data() + at;
    if (Get32(h) != kCentralSignature) return DirectoryStatus::kMalformed;
    const size_t nameLength = Get16(h + 28), extraLength = Get16(h + 30), commentLength = Get16(h + 32);
    const size_t recordSize = kCentralHeaderSize + nameLength + extraLength + commentLength;
    if (directory.size() - at < recordSize) return DirectoryStatus::kMalformed;
    const uint16_t diskStart = Get16(h + 34);
    if (diskStart != 0 && diskStart != 0xFFFF) return DirectoryStatus::kMalformed;
    CentralEntry e;
    e.versionMadeBy = Get16(h + 4);
    e.flags = Get16(h + 8);
    e.method = Get16(h + 10);
    e.dosTime = Get16(h + 12);
    e.dosDate = Get16(h + 14);
    e.crc = Get32(h + 16);
    e.compressedSize = Get32(h + 20);
    e.uncompressedSize = Get32(h + 24);
    e.externalAttributes = Get32(h + 38);
    e.localHeaderOffset = Get32(h + 42);
    e.rawName.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameLength);
    e.extra.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize + nameLength), extraLength);
    if (!ApplyZip64Extra(h + kCentralHeaderSize + nameLength, extraLength, e)) {
      return DirectoryStatus::kMalformed;
    }
    entries.push_back(std::move(e));
    at += recordSize;
  }
  return DirectoryStatus::kOk;
}

// Each entry's data ends after its local header (whose name and extra
// lengths may differ from the central copy) and its compressed bytes.
DirectoryStatus FindDataEnds(const ArchiveBytes& file, uint64_t directoryOffset,
                             std::vector<CentralEntry>& entries) {
  for (CentralEntry& e : entries) {
    const DirectoryStatus status = ReadLocalHeader(file, directoryOffset, e);
    if (status != DirectoryStatus::kOk) return status;
  }
  return DirectoryStatus::kOk;
}

}  // namespace

DirectoryStatus ReadLocalHeader(const ArchiveBytes& file, uint64_t limit, CentralEntry& e) {
  if (!FitsWithin(e.localHeaderOffset, kLocalHeaderSize, limit)) return DirectoryStatus::kMalformed;
  uint8_t local[kLocalHeaderSize];
  if (!file.readAt(e.localHeaderOffset, local, sizeof local)) return DirectoryStatus::kReadFailed;
  if (Get32(local) != kLocalSignature) return DirectoryStatus::kMalformed;
  e.localExtraOffset = e.localHeaderOffset + kLocalHeaderSize + Get16(local + 26);
  e.localExtraLength = Get16(local + 28);
  const uint64_t dataStart = e.localExtraOffset + e.localExtraLength;
  if (!FitsWithin(dataStart, e.compressedSize, limit)) return DirectoryStatus::kMalformed;
  e.dataStart = dataStart;
  e.dataEnd = dataStart + e.compressedSize;
  return DirectoryStatus::kOk;
}

DirectoryStatus ReadCentralEntries(const ArchiveBytes& file, const DirectoryLocation& where,
                                   std::vector<CentralEntry>& entries) {
  entries.clear();
  DirectoryStatus status = DirectoryStatus::kOk;
  if (where.size > SIZE_MAX) return DirectoryStatus::kReadFailed;
  try {
    std::vector<uint8_t> directory(static_cast<size_t>(where.size));
    if (where.size > 0 && !file.readAt(where.offset, directory.data(), directory.size())) {
      return DirectoryStatus::kReadFailed;
    }
    entries.reserve(static_cast<size_t>(where.entryCount));
    status = ParseCentralEntries(directory, where.entryCount, entries);
  } catch (const std::bad_alloc&) {
    return DirectoryStatus::kReadFailed;  // a directory larger than memory
  }
  return status;
}

DirectoryStatus ReadCentralDirectory(const ArchiveBytes& file, std::vector<CentralEntry>& entries) {
  entries.clear();
  DirectoryLocation where;
  DirectoryStatus status = LocateCentralDirectory(file, where);
  if (status == DirectoryStatus::kOk) status = ReadCentralEntries(file, where, entries);
  if (status != DirectoryStatus::kOk) return status;
  return FindDataEnds(file, where.offset, entries);
}

bool FindExtraField(const std::string& extra, uint16_t id, std::string& field) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(extra.data());
  size_t at = 0;
  while (at + 4 <= extra.size()) {
    const uint16_t size = Get16(p + at + 2);
    if (at + 4 + size > extra.size()) return false;
    if (Get16(p + at) == id) {
      field.assign(extra, at + 4, size);
      return true;
    }
    at += 4 + size;
  }
  return false;
}
