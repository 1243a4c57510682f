#include "engine/extract/zip_reader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "engine/extract/entry_attributes.h"
#include "engine/extract/entry_name_decoding.h"
#include "zip/entry_name_reduction.h"
#include "engine/extract/entry_target_path_win.h"
#include "zip/entry_decoder.h"
#include "zip/entry_overlap.h"
#include "engine/extract/unzip_space_check.h"
#include "win/ansi_text.h"

namespace {

constexpr uint16_t kExtendedTimestampId = 0x5455;
constexpr uint16_t kEncryptedFlag = 0x0001;
constexpr uint16_t kUtf8NameFlag = 0x0800;  // general-purpose bit 11

bool EndsWithSeparator(const std::string& name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

ZipResult ResultOfDirectoryStatus(DirectoryStatus status) {
  switch (status) {
    case DirectoryStatus::kOk: return ZipResult::kOk;
    case DirectoryStatus::kAmbiguous: return ZipResult::kAmbiguous;
    default: return ZipResult::kCannotOpen;
  }
}

ZipResult ResultOfTargetStatus(TargetPathStatus status) {
  switch (status) {
    case TargetPathStatus::kOk: return ZipResult::kOk;
    case TargetPathStatus::kUnsafeName: return ZipResult::kUnsafeName;
    case TargetPathStatus::kTooLong: return ZipResult::kPathTooLong;
    default: return ZipResult::kOutside;
  }
}

}  // namespace

bool ZipReader::Open(const std::string& archivePath) {
  Close();
  try {
    return Finish(OpenArchive(archivePath)) == ZipResult::kOk;
  } catch (const std::bad_alloc&) {
    Close();
    Finish(ZipResult::kNoMemory);
    return false;
  }
}

ZipResult ZipReader::OpenArchive(const std::string& archivePath) {
  auto file = std::make_unique<ArchiveFile>();
  if (!file->Open(archivePath)) return ZipResult::kCannotOpen;
  const ZipResult scanned = ResultOfDirectoryStatus(ReadCentralDirectory(ArchiveBytesOf(*file), directory_));
  if (scanned == ZipResult::kOk && EntriesOverlap(directory_)) {
    directory_.clear();
    return ZipResult::kOverlap;
  }
  if (scanned != ZipResult::kOk) {
    directory_.clear();
    return scanned;
  }
  file_ = std::move(file);
  bytes_ = ArchiveBytesOf(*file_);
  open_ = true;
  return ZipResult::kOk;
}

void ZipReader::Adopt(ArchiveBytes bytes, std::vector<CentralEntry> directory) {
  Close();
  bytes_ = std::move(bytes);
  directory_ = std::move(directory);
  open_ = true;
  Finish(ZipResult::kOk);
}

void ZipReader::UpdateEntry(int index, const CentralEntry& entry) {
  if (index >= 0 && static_cast<size_t>(index) < directory_.size()) directory_[index] = entry;
}

std::string ZipReader::LastFailure() const {
  switch (last_) {
    case ZipResult::kOk: return "Success";
    case ZipResult::kCannotOpen: return "Couldn't create/open file";
    case ZipResult::kAmbiguous: return "Archive has more than one central directory";
    case ZipResult::kOverlap: return "Archive entries overlap";
    case ZipResult::kNoArchive: return "No archive is open";
    case ZipResult::kBadArgument: return "Invalid argument";
    case ZipResult::kNoRoom: return "Archive does not fit on the target volume";
    case ZipResult::kBadIndex: return "No such entry";
    case ZipResult::kUnsafeName: return "Entry name is not a plain file name";
    case ZipResult::kOutside: return "Entry would be written outside the target folder";
    case ZipResult::kPathTooLong: return "Entry path is too long";
    case ZipResult::kEncrypted: return "Entry is encrypted";
    case ZipResult::kUnsupported: return "Entry compression method not supported";
    case ZipResult::kCorrupt: return "Entry data is corrupted";
    case ZipResult::kNoMemory: return "Not enough memory";
    default: return "Unknown error";
  }
}

ZipResult ZipReader::SetBaseFolder(const std::string& folder) {
  if (!open_) return Finish(ZipResult::kNoArchive);
  if (folder.empty()) return Finish(ZipResult::kBadArgument);
  const std::string base = EndsWithSeparator(folder) ? folder : folder + "\\";
  baseFolder_ = win::WideFromAnsi(base);
  uint64_t declared = 0;
  for (const CentralEntry& e : directory_) {
    declared = e.uncompressedSize > UINT64_MAX - declared ? UINT64_MAX : declared + e.uncompressedSize;
  }
  if (!VolumeHasRoomFor(base, declared)) return Finish(ZipResult::kNoRoom);
  return Finish(ZipResult::kOk);
}

ZipResult ZipReader::GetEntry(int index, ZipEntry& entry) {
  entry = ZipEntry{};  // a failed request leaves no earlier name behind
  try {
    return Finish(Describe(index, entry));
  } catch (const std::bad_alloc&) {
    return Finish(ZipResult::kNoMemory);
  }
}

ZipResult ZipReader::Describe(int index, ZipEntry& entry) {
  if (!open_) return ZipResult::kNoArchive;
  if (index == -1) {
    entry.index = static_cast<int>(directory_.size());
    return ZipResult::kOk;
  }
  if (index < 0 || static_cast<size_t>(index) >= directory_.size()) return ZipResult::kBadIndex;
  const CentralEntry& e = directory_[index];
  entry.index = index;
  entry.name = ReduceEntryName(e.rawName);
  entry.attributes = EntryAttributes(static_cast<uint8_t>(e.versionMadeBy >> 8), e.externalAttributes);
  entry.times = DosEntryTimes(e.dosDate, e.dosTime);
  // The local copy of the timestamp holds every time; the central copy only the first.
  std::string local(e.localExtraLength, '\0'), stamp;
  if (!local.empty() && !bytes_.readAt(e.localExtraOffset, &local[0], local.size())) {
    return ZipResult::kCorrupt;
  }
  if (FindExtraField(local, kExtendedTimestampId, stamp) ||
      FindExtraField(e.extra, kExtendedTimestampId, stamp)) {
    ApplyExtendedTimestamp(reinterpret_cast<const uint8_t*>(stamp.data()), stamp.size(),
                           entry.times);
  }
  entry.compressedSize = e.compressedSize;
  entry.uncompressedSize = e.uncompressedSize;
  return ZipResult::kOk;
}

ZipResult ZipReader::PlanEntry(int index, const std::string& name, EntryPlan& plan) {
  try {
    ZipEntry entry;
    const ZipResult result = Describe(index, entry);
    if (result != ZipResult::kOk) return Finish(result);
    const CentralEntry& e = directory_[index];
    std::wstring decoded;
    if (!DecodeEntryName(name, (e.flags & kUtf8NameFlag) != 0, decoded)) {
      return Finish(ZipResult::kUnsafeName);
    }
    // A name ending in a separator can only be a folder, whatever its attributes say.
    plan.isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || EndsWithSeparator(name);
    const ZipResult target = ResultOfTargetStatus(ResolveEntryTarget(
        baseFolder_, e.rawName, decoded, plan.isFolder, plan.fullPath, plan.relativePath,
        WindowsFullPathOf));
    if (target != ZipResult::kOk) return Finish(target);
    if (!plan.isFolder && (e.flags & kEncryptedFlag)) return Finish(ZipResult::kEncrypted);
    plan.attributes = entry.attributes;
    plan.times = entry.times;
    plan.size = entry.uncompressedSize;
    plan.compressedSize = entry.compressedSize;
    return Finish(ZipResult::kOk);
  } catch (const std::bad_alloc&) {
    return Finish(ZipResult::kNoMemory);
  }
}

ZipResult ZipReader::DecodeEntry(int index, uint64_t declaredSize, MemoryBudget& budget, EntryData& data,
                           const std::function<bool()>& stopped) {
  ZipResult result = ZipResult::kNoArchive;
  try {
    if (open_ && index >= 0 && static_cast<size_t>(index) < directory_.size()) {
      EntryDecoder decoder(bytes_, directory_[index]);
      switch (decoder.status()) {
        case EntryDecodeStatus::kOk:
          result = Decode(decoder, declaredSize, budget, data, stopped);
          break;
        case EntryDecodeStatus::kUnsupported:
          result = ZipResult::kUnsupported;
          break;
        default:
          result = ZipResult::kNoMemory;
          break;
      }
    }
  } catch (const std::bad_alloc&) {
    result = ZipResult::kNoMemory;
  }
  data.End(result == ZipResult::kOk);
  return Finish(result);
}

ZipResult ZipReader::Decode(EntryDecoder& decoder, uint64_t declaredSize, MemoryBudget& budget,
                      EntryData& data, const std::function<bool()>& stopped) {
  uint64_t left = declaredSize;
  while (left > kStreamPieceSize) {
    if (stopped()) return ZipResult::kCorrupt;
    DataPiece piece(budget, kStreamPieceSize);
    size_t got = 0;
    while (got < piece.size()) {
      const int64_t n = decoder.Read(piece.data() + got, piece.size() - got);
      if (n <= 0) return ZipResult::kCorrupt;  // undecodable, or shorter than declared
      got += static_cast<size_t>(n);
    }
    data.Push(std::move(piece));
    left -= kStreamPieceSize;
  }
  DataPiece last(budget, static_cast<size_t>(left));
  if (!DecodeWhole(decoder, last.data(), last.size())) return ZipResult::kCorrupt;
  data.Push(std::move(last));
  return ZipResult::kOk;
}

ZipResult ZipReader::CopyCompressed(int index, MemoryBudget& budget, CompressedEntry& out) {
  if (!open_ || index < 0 || static_cast<size_t>(index) >= directory_.size()) {
    return Finish(ZipResult::kBadIndex);
  }
  const CentralEntry& e = directory_[index];
  try {
    out.entry.method = e.method;
    out.entry.crc = e.crc;
    out.entry.compressedSize = e.compressedSize;
    out.entry.uncompressedSize = e.uncompressedSize;
    out.entry.dataStart = 0;
    out.entry.dataEnd = e.compressedSize;
    out.bytes = DataPiece(budget, static_cast<size_t>(e.compressedSize));
    if (!bytes_.readAt(e.dataStart, out.bytes.data(), out.bytes.size())) return Finish(ZipResult::kCorrupt);
  } catch (const std::bad_alloc&) {
    return Finish(ZipResult::kNoMemory);
  }
  return Finish(ZipResult::kOk);
}

void ZipReader::Close() {
  open_ = false;
  bytes_ = ArchiveBytes();
  file_.reset();
  directory_.clear();
  baseFolder_.clear();
}
