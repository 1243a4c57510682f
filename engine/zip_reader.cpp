/*
 * Opens an archive, plans where its entries go and delivers their data. Open fills directory_ with
 * the checked entries, and the other operations look entries up there by index. SetBaseFolder has
 * to come after Open, which clears the folder, and before PlanEntry, which resolves targets
 * against it. Data leaves either decoded in pieces through DecodeEntry or still compressed through
 * CopyCompressed. Public operations record their result with Finish, where LastFailure finds it.
 */
#include "engine/zip_reader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "engine/entry_attributes.h"
#include "engine/entry_name_decoding.h"
#include "engine/entry_name_reduction.h"
#include "engine/entry_target_path_win.h"
#include "engine/zip_entry_decoder.h"
#include "engine/zip_entry_overlap.h"
#include "engine/unzip_space_check.h"

namespace {

constexpr uint16_t kExtendedTimestampId = 0x5455;
constexpr uint16_t kEncryptedFlag = 0x0001;
constexpr uint16_t kUtf8NameFlag = 0x0800;  // general-purpose bit 11

bool EndsWithSeparator(const std::string& name) {
  // The test for an empty name comes first because back() on an empty string is undefined.
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

int ResultOfDirectoryStatus(DirectoryStatus status) {
  switch (status) {
    case DirectoryStatus::kOk: return kZipOk;
    case DirectoryStatus::kAmbiguous: return kZipAmbiguous;
    // Not a ZIP, malformed and unreadable all become the same result for the caller.
    default: return kZipCannotOpen;
  }
}

int ResultOfTargetStatus(TargetPathStatus status) {
  switch (status) {
    case TargetPathStatus::kOk: return kZipOk;
    case TargetPathStatus::kUnsafeName: return kZipUnsafeName;
    case TargetPathStatus::kTooLong: return kZipPathTooLong;
    default: return kZipOutside;
  }
}

}  // namespace

bool ZipReader::Open(const std::string& archivePath) {
  // The earlier archive is dropped first, so a failed Open leaves none open rather than the old
  // one.
  Close();
  try {
    return Finish(OpenArchive(archivePath)) == kZipOk;
  } catch (const std::bad_alloc&) {
    // Running out of memory can leave directory_ partly filled; closing empties it.
    Close();
    Finish(kZipNoMemory);
    return false;
  }
}

int ZipReader::OpenArchive(const std::string& archivePath) {
  auto file = std::make_unique<ArchiveFile>();
  if (!file->Open(archivePath)) return kZipCannotOpen;
  const int scanned = ResultOfDirectoryStatus(ReadCentralDirectory(ArchiveBytesOf(*file), directory_));
  // The overlap test needs dataEnd, which is set for every entry only after a kOk scan.
  if (scanned == kZipOk && EntriesOverlap(directory_)) {
    directory_.clear();
    return kZipOverlap;
  }
  if (scanned != kZipOk) {
    directory_.clear();
    return scanned;
  }
  // Stored last, so a non-null file_ means that directory_ is complete and free of overlaps; the
  // other methods rely on this when they test file_.
  file_ = std::move(file);
  return kZipOk;
}

std::string ZipReader::LastFailure() const {
  switch (last_) {
    case kZipOk: return "Success";
    case kZipCannotOpen: return "Couldn't create/open file";
    case kZipAmbiguous: return "Archive has more than one central directory";
    case kZipOverlap: return "Archive entries overlap";
    case kZipNoArchive: return "No archive is open";
    case kZipBadArgument: return "Invalid argument";
    case kZipNoRoom: return "Archive does not fit on the target volume";
    case kZipBadIndex: return "No such entry";
    case kZipUnsafeName: return "Entry name is not a plain file name";
    case kZipOutside: return "Entry would be written outside the target folder";
    case kZipPathTooLong: return "Entry path is too long";
    case kZipEncrypted: return "Entry is encrypted";
    case kZipUnsupported: return "Entry compression method not supported";
    case kZipCorrupt: return "Entry data is corrupted";
    case kZipNoMemory: return "Not enough memory";
    default: return "Unknown error";
  }
}

int ZipReader::SetBaseFolder(const std::string& folder) {
  if (!file_) return Finish(kZipNoArchive);
  if (folder.empty()) return Finish(kZipBadArgument);
  // "C:\out" becomes "C:\out\", while a folder already ending in either separator is kept as it
  // is.
  const std::string base = EndsWithSeparator(folder) ? folder : folder + "\\";
  baseFolder_ = WideFromAnsi(base);
  uint64_t declared = 0;
  for (const CentralEntry& e : directory_) {
    // The sum stops at UINT64_MAX instead of wrapping, since a wrapped total would look small and
    // pass the space check. With 10 left before the maximum, an entry of 20 gives UINT64_MAX.
    declared = e.uncompressedSize > UINT64_MAX - declared ? UINT64_MAX : declared + e.uncompressedSize;
  }
  if (!VolumeHasRoomFor(base, declared)) return Finish(kZipNoRoom);
  return Finish(kZipOk);
}

int ZipReader::GetEntry(int index, ZipEntry& entry) {
  entry = ZipEntry{};  // a failed request leaves no earlier name behind
  try {
    return Finish(Describe(index, entry));
  } catch (const std::bad_alloc&) {
    return Finish(kZipNoMemory);
  }
}

// Returns its result without recording it, so that GetEntry and PlanEntry can share it and each
// call Finish themselves.
int ZipReader::Describe(int index, ZipEntry& entry) {
  if (!file_) return kZipNoArchive;
  if (index == -1) {
    entry.index = static_cast<int>(directory_.size());
    return kZipOk;
  }
  if (index < 0 || static_cast<size_t>(index) >= directory_.size()) return kZipBadIndex;
  const CentralEntry& e = directory_[index];
  entry.index = index;
  entry.name = ReduceEntryName(e.rawName);
  // The high byte of versionMadeBy tells which system made the entry and so how its attributes are
  // to be read; 0x0314 gives 3.
  entry.attributes = EntryAttributes(static_cast<uint8_t>(e.versionMadeBy >> 8), e.externalAttributes);
  // Set before the extended timestamp is looked for: these times stand when neither header holds
  // one.
  entry.times = DosEntryTimes(e.dosDate, e.dosTime);
  // The local copy of the timestamp holds every time; the central copy only the first.
  std::string local(e.localExtraLength, '\0'), stamp;
  if (!local.empty() && !file_->ReadAt(e.localExtraOffset, &local[0], local.size())) {
    return kZipCorrupt;
  }
  // The local copy is tried first, and the central one only when the local block lacks the field.
  if (FindExtraField(local, kExtendedTimestampId, stamp) ||
      FindExtraField(e.extra, kExtendedTimestampId, stamp)) {
    ApplyExtendedTimestamp(reinterpret_cast<const uint8_t*>(stamp.data()), stamp.size(),
                           entry.times);
  }
  entry.compressedSize = e.compressedSize;
  entry.uncompressedSize = e.uncompressedSize;
  return kZipOk;
}

// The fields of plan are filled step by step, so it is to be used only when the result is kZipOk.
// The target is built from the name passed in, while the flags come from the directory entry.
int ZipReader::PlanEntry(int index, const std::string& name, EntryPlan& plan) {
  try {
    ZipEntry entry;
    const int result = Describe(index, entry);
    if (result != kZipOk) return Finish(result);
    const CentralEntry& e = directory_[index];
    std::wstring decoded;
    if (!DecodeEntryName(name, (e.flags & kUtf8NameFlag) != 0, decoded)) {
      return Finish(kZipUnsafeName);
    }
    // A name ending in a separator can only be a folder, whatever its attributes say.
    plan.isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || EndsWithSeparator(name);
    const int target = ResultOfTargetStatus(ResolveEntryTarget(
        baseFolder_, e.rawName, decoded, plan.isFolder, plan.fullPath, plan.relativePath,
        WindowsFullPathOf));
    if (target != kZipOk) return Finish(target);
    // Checked after the target, so an entry with a bad name reports that first. Folders are let
    // through, as they have no data to decrypt.
    if (!plan.isFolder && (e.flags & kEncryptedFlag)) return Finish(kZipEncrypted);
    plan.attributes = entry.attributes;
    plan.times = entry.times;
    plan.size = entry.uncompressedSize;
    plan.compressedSize = entry.compressedSize;
    return Finish(kZipOk);
  } catch (const std::bad_alloc&) {
    return Finish(kZipNoMemory);
  }
}

// Every path, including a bad index or lack of memory, leads to the one data.End below, so whoever
// takes the pieces learns that no more will come and whether they are good.
int ZipReader::DecodeEntry(int index, uint64_t declaredSize, MemoryBudget& budget, EntryData& data,
                           const std::function<bool()>& stopped) {
  int result = kZipNoArchive;
  try {
    if (file_ && index >= 0 && static_cast<size_t>(index) < directory_.size()) {
      // Must be a named local declared before the decoder, which keeps a reference to it.
      const ArchiveBytes bytes = ArchiveBytesOf(*file_);
      EntryDecoder decoder(bytes, directory_[index]);
      switch (decoder.status()) {
        case EntryDecodeStatus::kOk:
          result = Decode(decoder, declaredSize, budget, data, stopped);
          break;
        case EntryDecodeStatus::kUnsupported:
          result = kZipUnsupported;
          break;
        default:
          result = kZipNoMemory;
          break;
      }
    }
  } catch (const std::bad_alloc&) {
    result = kZipNoMemory;
  }
  data.End(result == kZipOk);
  return Finish(result);
}

// Splits by declared size: 600 KiB becomes two pieces of 256 KiB and a last one of 88 KiB. As the
// loop needs more than a full piece left, 512 KiB gives one piece there and a full last one, and
// an empty entry gives only an empty last piece.
int ZipReader::Decode(EntryDecoder& decoder, uint64_t declaredSize, MemoryBudget& budget,
                      EntryData& data, const std::function<bool()>& stopped) {
  uint64_t left = declaredSize;
  while (left > kStreamPieceSize) {
    if (stopped()) return kZipCorrupt;
    DataPiece piece(budget, kStreamPieceSize);
    size_t got = 0;
    while (got < piece.size()) {
      const int64_t n = decoder.Read(piece.data() + got, piece.size() - got);
      if (n <= 0) return kZipCorrupt;  // undecodable, or shorter than declared
      got += static_cast<size_t>(n);
    }
    data.Push(std::move(piece));
    left -= kStreamPieceSize;
  }
  DataPiece last(budget, static_cast<size_t>(left));
  // The end and the checksum are verified before the last piece is pushed. Earlier pieces have
  // been handed over by then, so their receiver can trust them only after End reports success.
  if (!DecodeWhole(decoder, last.data(), last.size())) return kZipCorrupt;
  data.Push(std::move(last));
  return kZipOk;
}

// Nothing is verified here beyond the read itself; damage shows up when DecodeCompressed decodes
// the copy.
int ZipReader::CopyCompressed(int index, MemoryBudget& budget, CompressedEntry& out) {
  if (!file_ || index < 0 || static_cast<size_t>(index) >= directory_.size()) {
    return Finish(kZipBadIndex);
  }
  const CentralEntry& e = directory_[index];
  try {
    out.entry.method = e.method;
    out.entry.crc = e.crc;
    out.entry.compressedSize = e.compressedSize;
    out.entry.uncompressedSize = e.uncompressedSize;
    // The copy starts at the entry's first compressed byte, so the span is moved to begin at 0:
    // data at 1058 to 1558 in the archive becomes 0 to 500.
    out.entry.dataStart = 0;
    out.entry.dataEnd = e.compressedSize;
    out.bytes = DataPiece(budget, static_cast<size_t>(e.compressedSize));
    if (!file_->ReadAt(e.dataStart, out.bytes.data(), out.bytes.size())) return Finish(kZipCorrupt);
  } catch (const std::bad_alloc&) {
    return Finish(kZipNoMemory);
  }
  return Finish(kZipOk);
}

// last_ is left alone, so LastFailure still describes the latest operation after closing.
void ZipReader::Close() {
  file_.reset();
  directory_.clear();
  baseFolder_.clear();
}
