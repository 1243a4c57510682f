#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/extract/entry_data.h"
#include "engine/extract/entry_times.h"
#include "engine/extract/archive_file.h"
#include "zip/central_directory.h"
#include "engine/extract/compressed_entry.h"
#include "zip/entry_decoder.h"

// One entry as the reader describes it.
struct ZipEntry {
  int index = 0;     // the entry's position; for index -1, the number of entries
  std::string name;  // reduced name, relative to the base folder
  DWORD attributes = 0;
  EntryTimes times;
  uint64_t compressedSize = 0;
  uint64_t uncompressedSize = 0;
};

// What extracting one entry means, decided before anything is written.
struct EntryPlan {
  bool isFolder = false;
  std::wstring fullPath;      // resolved target
  std::wstring relativePath;  // below the base folder, '\'-separated ("" for the base)
  DWORD attributes = 0;
  EntryTimes times;
  uint64_t size = 0;            // declared uncompressed size
  uint64_t compressedSize = 0;  // declared compressed size
};

// Results of the reader's operations.
enum class ZipResult {
  kOk,
  kCannotOpen,       // missing, unreadable or not a ZIP archive
  kAmbiguous,        // more than one directory
  kOverlap,          // entries share bytes
  kNoArchive,        // no archive is open
  kBadArgument,
  kNoRoom,           // declared sizes exceed the free space
  kBadIndex,
  kUnsafeName,
  kOutside,
  kPathTooLong,
  kEncrypted,
  kUnsupported,      // a compression method we do not decode
  kCorrupt,
  kNoMemory,
};

// Reads a ZIP archive (stored and deflated entries, zlib for deflate) and
// says where and how each entry is to be extracted below a base folder; the
// files themselves are written by the extraction that uses it. Our own rules
// sit on top: entry names are reduced, decoded (UTF-8 when the entry says
// so) and must stay inside the base folder, attributes and times follow the
// archive's origin, encrypted entries are refused, and an archive whose
// entries overlap or whose declared sizes do not fit on the target volume
// is refused before anything is written.
class ZipReader {
 public:
  ZipReader() = default;
  ~ZipReader() = default;
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens the archive for reading (others may read it meanwhile).
  bool Open(const std::string& archivePath);
  // Reads an archive whose directory was read elsewhere (and passed the
  // same checks) through `bytes`, which must outlive the reader's use.
  void Adopt(ArchiveBytes bytes, std::vector<CentralEntry> directory);
  // Replaces what the reader knows of one entry (its data found, say).
  void UpdateEntry(int index, const CentralEntry& entry);
  // A short English description of the last result.
  std::string LastFailure() const;
  // Every later target is relative to this folder.
  ZipResult SetBaseFolder(const std::string& folder);
  const std::wstring& baseFolder() const { return baseFolder_; }
  // Index -1 gives the number of entries in entry.index.
  ZipResult GetEntry(int index, ZipEntry& entry);
  // Where entry `index`, under its reduced name, goes, and whether it may:
  // its name is safe and stays inside the base folder, and a file entry is
  // not encrypted.
  ZipResult PlanEntry(int index, const std::string& name, EntryPlan& plan);
  // Decodes the data of a file entry into `data`, in pieces of at most
  // kStreamPieceSize bytes whose room is taken from `budget`, and ends it:
  // intact when it has exactly the declared size and its checksum holds.
  // Stops early, as damaged, once `stopped` says so.
  ZipResult DecodeEntry(int index, uint64_t declaredSize, MemoryBudget& budget, EntryData& data,
                  const std::function<bool()>& stopped);
  // A copy of the compressed bytes of a small file entry, for a writer to
  // decode (see CompressedEntry), with room taken from `budget`.
  ZipResult CopyCompressed(int index, MemoryBudget& budget, CompressedEntry& out);
  void Close();

  // Entries up to this size (decoded and compressed) are handed over whole.
  static constexpr size_t kSmallEntrySize = 1u << 20;
  // Larger ones stream through in pieces of this size, small enough to be
  // reused from the heap rather than mapped and unmapped each time.
  static constexpr size_t kStreamPieceSize = 256u << 10;

 private:
  ZipResult Finish(ZipResult result) { return last_ = result; }
  ZipResult Describe(int index, ZipEntry& entry);
  ZipResult Decode(EntryDecoder& decoder, uint64_t declaredSize, MemoryBudget& budget, EntryData& data,
             const std::function<bool()>& stopped);
  ZipResult OpenArchive(const std::string& archivePath);

  std::unique_ptr<ArchiveFile> file_;  // when opened from a path
  ArchiveBytes bytes_;                 // what every read goes through
  bool open_ = false;
  std::vector<CentralEntry> directory_;
  std::wstring baseFolder_;
  ZipResult last_ = ZipResult::kOk;
};
