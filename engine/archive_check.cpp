#include "engine/archive_check.h"

#include "engine/extract/unzip_space_check.h"
#include "engine/extract/unzip_to_folder.h"
#include "engine/extract/zip_reader.h"

namespace {

// The run's texts for an archive that opens but cannot be used.
const char kNoExecutableText[] = "unzip error 03";
const char kNoRoomText[] = "unzip error 03 [disk full]";

bool IsRootFileNamed(const ZipEntry& entry, const std::string& name) {
  if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // The whole entry name is compared, ignoring case: "APP.EXE" matches "app.exe", "bin/app.exe"
  // does not.
  return lstrcmpiA(entry.name.c_str(), name.c_str()) == 0;
}

// Stops at the maximum: UINT64_MAX - 5 plus 10 gives UINT64_MAX, where wrapping would give 4 and
// make a huge archive seem to fit.
uint64_t SaturatingSum(uint64_t a, uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

}  // namespace

ArchiveCheck CheckArchive(const std::string& archivePath, const std::string& executableName,
                          const std::string& targetFolder) {
  ArchiveCheck check;
  ZipReader reader;
  if (!reader.Open(archivePath)) {
    check.lastError = GetLastError();
    check.verdict = ArchiveVerdict::kCannotOpen;
    check.errorText = OpenZipErrorText(archivePath, reader.LastFailure());
    return check;
  }
  ZipEntry entry;
  if (reader.GetEntry(-1, entry) != ZipResult::kOk) {
    check.lastError = GetLastError();
    check.verdict = ArchiveVerdict::kCannotOpen;
    check.errorText = OpenZipErrorText(archivePath, reader.LastFailure());
    return check;
  }
  const int count = entry.index;
  bool executableFound = false;
  for (int i = 0; i < count; ++i) {
    if (reader.GetEntry(i, entry) != ZipResult::kOk) continue;
    check.contentBytes = SaturatingSum(check.contentBytes, entry.uncompressedSize);
    if (IsRootFileNamed(entry, executableName)) executableFound = true;
  }
  if (!executableFound) {
    check.lastError = ERROR_FILE_NOT_FOUND;
    check.verdict = ArchiveVerdict::kNoExecutable;
    check.errorText = kNoExecutableText;
    return check;
  }
  if (!VolumeHasRoomFor(targetFolder, check.contentBytes)) {
    check.lastError = ERROR_DISK_FULL;
    check.verdict = ArchiveVerdict::kNoRoom;
    check.errorText = kNoRoomText;
  }
  return check;
}
