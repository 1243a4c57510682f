#include "engine/zip_reader.h"

#include <memory>
#include <new>
#include <utility>

#include "engine/entry_attributes.h"
#include "engine/entry_file_writer.h"
#include "engine/entry_name_reduction.h"
#include "engine/entry_target_path.h"
#include "engine/zip_archive_source.h"
#include "engine/zip_entry_overlap.h"
#include "engine/unzip_space_check.h"

namespace {

constexpr uint16_t kExtendedTimestampId = 0x5455;
constexpr uint16_t kEncryptedFlag = 0x0001;

bool EndsWithSeparator(const std::string& name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

int ResultOfDirectoryStatus(DirectoryStatus status) {
  switch (status) {
    case DirectoryStatus::kOk: return kZipOk;
    case DirectoryStatus::kAmbiguous: return kZipAmbiguous;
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

int ResultOfWriteStatus(EntryWriteStatus status) {
  switch (status) {
    case EntryWriteStatus::kOk: return kZipOk;
    case EntryWriteStatus::kCreateFailed: return kZipCreateFailed;
    case EntryWriteStatus::kWriteFailed: return kZipWriteFailed;
    default: return kZipCorrupt;
  }
}

int ResultOfOpenFailure(zip_t* archive) {
  switch (zip_error_code_zip(zip_get_error(archive))) {
    case ZIP_ER_NOPASSWD: case ZIP_ER_WRONGPASSWD: case ZIP_ER_ENCRNOTSUPP:
      return kZipEncrypted;
    case ZIP_ER_COMPNOTSUPP:
      return kZipUnsupported;
    case ZIP_ER_MEMORY:
      return kZipNoMemory;
    default:
      return kZipCorrupt;
  }
}

}  // namespace

bool ZipReader::Open(const std::string& archivePath) {
  Close();
  try {
    return Finish(OpenArchive(archivePath)) == kZipOk;
  } catch (const std::bad_alloc&) {
    Close();
    Finish(kZipNoMemory);
    return false;
  }
}

int ZipReader::OpenArchive(const std::string& archivePath) {
  auto file = std::make_unique<ArchiveFile>();
  if (!file->Open(archivePath)) return kZipCannotOpen;
  std::string comment;
  const int scanned =
      ResultOfDirectoryStatus(ReadCentralDirectory(ArchiveBytesOf(*file), directory_, &comment));
  if (scanned != kZipOk) {
    directory_.clear();
    return scanned;
  }
  ZipError error;
  ZipSourcePtr source(NewArchiveFileSource(*file, error.get()));
  if (!source) return kZipCannotOpen;
  // Not ZIP_CHECKCONS: it refuses what Info-ZIP and bsdtar write with data
  // descriptors or Zip64 (local sizes and versions that differ from the directory).
  archive_.reset(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
  if (!archive_) {
    directory_.clear();
    return kZipCannotOpen;
  }
  source.release();  // now owned by the archive
  file_ = std::move(file);
  int result = CheckAgainstLibzip(comment);
  if (result == kZipOk && EntriesOverlap(directory_)) result = kZipOverlap;
  if (result != kZipOk) Close();
  return result;
}

// Our directory reading and libzip's must describe the same entries, or the
// overlap check would look at other offsets than the ones extracted.
int ZipReader::CheckAgainstLibzip(const std::string& comment) const {
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  if (count < 0 || static_cast<uint64_t>(count) != directory_.size()) return kZipInconsistent;
  int length = 0;
  const char* theirs = zip_get_archive_comment(archive_.get(), &length, ZIP_FL_ENC_RAW);
  if (comment != std::string(theirs ? theirs : "", theirs ? static_cast<size_t>(length) : 0)) {
    return kZipInconsistent;
  }
  for (size_t i = 0; i < directory_.size(); ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive_.get(), i, ZIP_FL_ENC_RAW, &st) != 0) return kZipInconsistent;
    const CentralEntry& e = directory_[i];
    // Names are not compared: libzip may take them from a Unicode path field.
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
    if ((st.valid & needed) != needed || e.uncompressedSize != st.size ||
        e.compressedSize != st.comp_size || e.crc != st.crc) {
      return kZipInconsistent;
    }
  }
  return kZipOk;
}

std::string ZipReader::LastFailure() const {
  switch (last_) {
    case kZipOk: return "Success";
    case kZipCannotOpen: return "Couldn't create/open file";
    case kZipAmbiguous: return "Archive has more than one central directory";
    case kZipInconsistent: return "Archive directory is inconsistent";
    case kZipOverlap: return "Archive entries overlap";
    case kZipNoArchive: return "No archive is open";
    case kZipBadArgument: return "Invalid argument";
    case kZipNoRoom: return "Archive does not fit on the target volume";
    case kZipBadIndex: return "No such entry";
    case kZipUnsafeName: return "Entry name is not a plain file name";
    case kZipOutside: return "Entry would be written outside the target folder";
    case kZipPathTooLong: return "Entry path is too long";
    case kZipFolderFailed: return "Couldn't create folder";
    case kZipEncrypted: return "Entry is encrypted";
    case kZipUnsupported: return "Entry compression method not supported";
    case kZipCreateFailed: return "Couldn't create/open file";
    case kZipWriteFailed: return "Couldn't write file";
    case kZipCorrupt: return "Entry data is corrupted";
    case kZipNoMemory: return "Not enough memory";
    default: return "Unknown error";
  }
}

int ZipReader::SetBaseFolder(const std::string& folder) {
  if (!archive_) return Finish(kZipNoArchive);
  if (folder.empty()) return Finish(kZipBadArgument);
  baseFolder_ = EndsWithSeparator(folder) ? folder : folder + "\\";
  folders_ = EntryFolders(baseFolder_);
  links_ = LinkCheck();
  uint64_t declared = 0;
  for (const CentralEntry& e : directory_) {
    declared = e.uncompressedSize > UINT64_MAX - declared ? UINT64_MAX : declared + e.uncompressedSize;
  }
  if (!VolumeHasRoomFor(baseFolder_, declared)) return Finish(kZipNoRoom);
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

int ZipReader::Describe(int index, ZipEntry& entry) {
  if (!archive_) return kZipNoArchive;
  if (index == -1) {
    entry.index = static_cast<int>(directory_.size());
    return kZipOk;
  }
  if (index < 0 || static_cast<size_t>(index) >= directory_.size()) return kZipBadIndex;
  const CentralEntry& e = directory_[index];
  entry.index = index;
  entry.name = ReduceEntryName(e.rawName);
  zip_uint8_t system = 0;
  zip_uint32_t external = 0;
  if (zip_file_get_external_attributes(archive_.get(), index, 0, &system, &external) != 0) {
    return kZipInconsistent;
  }
  entry.attributes = EntryAttributes(system, external);
  entry.times = DosEntryTimes(e.dosDate, e.dosTime);
  zip_uint16_t length = 0;
  const zip_uint8_t* stamp = zip_file_extra_field_get_by_id(
      archive_.get(), index, kExtendedTimestampId, 0, &length, ZIP_FL_LOCAL);
  if (!stamp) {
    stamp = zip_file_extra_field_get_by_id(archive_.get(), index, kExtendedTimestampId, 0, &length,
                                           ZIP_FL_CENTRAL);
  }
  if (stamp) ApplyExtendedTimestamp(stamp, length, entry.times);
  entry.compressedSize = e.compressedSize;
  entry.uncompressedSize = e.uncompressedSize;
  return kZipOk;
}

int ZipReader::ExtractEntry(int index, const std::string& name) {
  try {
    ZipEntry entry;
    int result = Describe(index, entry);
    if (result != kZipOk) return Finish(result);
    const CentralEntry& e = directory_[index];
    // A name ending in a separator can only be a folder, whatever its attributes say.
    const bool isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || EndsWithSeparator(name);
    std::string fullPath, relativePath;
    result = ResultOfTargetStatus(
        ResolveEntryTarget(baseFolder_, e.rawName, name, isFolder, fullPath, relativePath));
    if (result != kZipOk) return Finish(result);
    if (isFolder) return Finish(ExtractFolder(relativePath));
    return Finish(ExtractFile(index, entry, fullPath, relativePath));
  } catch (const std::bad_alloc&) {
    return Finish(kZipNoMemory);
  }
}

int ZipReader::ExtractFolder(const std::string& relativePath) {
  return folders_.Ensure(relativePath) ? kZipOk : kZipFolderFailed;
}

int ZipReader::ExtractFile(int index, const ZipEntry& entry, const std::string& fullPath,
                           const std::string& relativePath) {
  // Everything that can refuse the entry is checked before an existing file is replaced.
  if (directory_[index].flags & kEncryptedFlag) return kZipEncrypted;
  ZipEntryStreamPtr stream(zip_fopen_index(archive_.get(), index, 0));
  if (!stream) return ResultOfOpenFailure(archive_.get());
  const size_t slash = relativePath.find_last_of('\\');
  const std::string folders = slash == std::string::npos ? "" : relativePath.substr(0, slash);
  if (!folders_.Ensure(folders)) return kZipFolderFailed;
  zip_file_t* data = stream.get();
  const EntryWriteStatus status = WriteEntryFile(
      fullPath, entry.attributes, entry.times, entry.uncompressedSize,
      [data](void* buffer, size_t capacity) -> int64_t { return zip_fread(data, buffer, capacity); },
      links_);
  return ResultOfWriteStatus(status);
}

void ZipReader::Close() {
  archive_.reset();
  file_.reset();
  directory_.clear();
  baseFolder_.clear();
  folders_ = EntryFolders();
  links_ = LinkCheck();
}
