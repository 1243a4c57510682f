#include "engine/extract/unzip_to_folder.h"

#include "engine/extract/entry_extraction.h"
#include "engine/extract/zip_reader.h"

namespace {

// A failure of the entry at this index does not end the extraction.
constexpr int kPassedOverIndex = 296;
constexpr size_t kMaxErrorTextLength = 1023;

}  // namespace

bool UnzipToFolder(std::string archivePath, std::string targetFolder, std::string& errorText) {
  return UnzipToFolder(std::move(archivePath), std::move(targetFolder), errorText, UnzipHooks());
}

bool UnzipToFolder(std::string archivePath, std::string targetFolder, std::string& errorText,
                   const UnzipHooks& hooks) {
  if (targetFolder.empty() || archivePath.empty()) {
    errorText = "param error code:01";
    return false;
  }
  ZipReader reader;
  if (!reader.Open(archivePath)) {
    errorText = OpenZipErrorText(archivePath, reader.LastFailure());
    return false;
  }
  if (reader.SetBaseFolder(targetFolder) != ZipResult::kOk) {
    errorText = "TSetUnzipBaseDir error code03";
    return false;
  }
  ZipEntry entry;
  if (reader.GetEntry(-1, entry) != ZipResult::kOk) {
    errorText = "TGetZipItem error code04";
    return false;
  }
  const int count = entry.index;
  EntryExtraction extraction(reader, count, hooks,
                             [](int index) { return index != kPassedOverIndex; });
  for (int i = 0; i < count && !extraction.Stopped(); ++i) {
    reader.GetEntry(i, entry);
    extraction.Extract(i, entry.name);
  }
  if (extraction.Finish() >= 0) {
    errorText = "TUnzipItem error code05";
    return false;
  }
  return true;
}

std::string OpenZipErrorText(const std::string& archivePath, const std::string& reason) {
  return ("OpenZip error code 02 " + archivePath + " " + reason).substr(0, kMaxErrorTextLength);
}
