#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/entry_folders.h"
#include "engine/entry_link_check.h"
#include "engine/entry_times.h"
#include "engine/zip_archive_file.h"
#include "engine/zip_central_directory.h"
#include "engine/zip_handles.h"

// One entry as the reader describes it.
struct ZipEntry {
  int index = 0;     // the entry's position; for index -1, the number of entries
  std::string name;  // reduced name, relative to the base folder
  DWORD attributes = 0;
  EntryTimes times;
  uint64_t compressedSize = 0;
  uint64_t uncompressedSize = 0;
};

// Results of the reader's operations: 0 is success.
enum ZipResult : int {
  kZipOk = 0,
  kZipCannotOpen,       // missing, unreadable or not a ZIP archive
  kZipAmbiguous,        // more than one directory
  kZipInconsistent,     // the directory contradicts itself
  kZipOverlap,          // entries share bytes
  kZipNoArchive,        // no archive is open
  kZipBadArgument,
  kZipNoRoom,           // declared sizes exceed the free space
  kZipBadIndex,
  kZipUnsafeName,
  kZipOutside,
  kZipPathTooLong,
  kZipFolderFailed,
  kZipEncrypted,
  kZipUnsupported,      // a compression method we do not decode
  kZipCreateFailed,
  kZipWriteFailed,
  kZipCorrupt,
  kZipNoMemory,
};

// Reads a ZIP archive (stored and deflated entries) through libzip and
// extracts its entries below a base folder. Our own rules sit on top:
// entry names are reduced and must stay inside the base folder, attributes
// and times follow the archive's origin, encrypted entries are refused, and
// an archive whose entries overlap or whose declared sizes do not fit on the
// target volume is refused before anything is written.
class ZipReader {
 public:
  ZipReader() = default;
  ~ZipReader() = default;
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens the archive for reading (others may read it meanwhile).
  bool Open(const std::string& archivePath);
  // A short English description of the last result.
  std::string LastFailure() const;
  // Every later target is relative to this folder.
  int SetBaseFolder(const std::string& folder);
  // Index -1 gives the number of entries in entry.index.
  int GetEntry(int index, ZipEntry& entry);
  int ExtractEntry(int index, const std::string& name);
  void Close();

 private:
  int Finish(int result) { return last_ = result; }
  int Describe(int index, ZipEntry& entry);
  int ExtractFolder(const std::string& relativePath);
  int ExtractFile(int index, const ZipEntry& entry, const std::string& fullPath,
                  const std::string& relativePath);
  int OpenArchive(const std::string& archivePath);
  int CheckAgainstLibzip(const std::string& comment) const;

  std::unique_ptr<ArchiveFile> file_;  // read by archive_, so declared before it
  ZipArchivePtr archive_;
  std::vector<CentralEntry> directory_;
  std::string baseFolder_;
  EntryFolders folders_;
  LinkCheck links_;
  int last_ = kZipOk;
};
