#pragma once
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/zip_archive_file.h"
#include "engine/zip_central_directory.h"

enum class EntryDecodeStatus {
  kOk,
  kUnsupported,  // a compression method other than stored or deflated
  kNoMemory,
};

// Decodes the data of one stored or deflated entry from the archive, the
// bytes between its local header and its end as the directory gives them,
// and checks the CRC-32 once the data has ended.
class EntryDecoder {
 public:
  EntryDecoder(ArchiveFile& file, const CentralEntry& entry);
  ~EntryDecoder();
  EntryDecoder(const EntryDecoder&) = delete;
  EntryDecoder& operator=(const EntryDecoder&) = delete;

  EntryDecodeStatus status() const { return status_; }
  // Up to `capacity` decoded bytes; 0 at the end of intact data; -1 when the
  // data is damaged (undecodable, cut short, or its checksum differs).
  int64_t Read(char* out, size_t capacity);

 private:
  int64_t ReadStored(char* out, size_t capacity);
  int64_t ReadDeflated(char* out, size_t capacity);
  int64_t Finish();

  ArchiveFile& file_;
  const CentralEntry& entry_;
  EntryDecodeStatus status_ = EntryDecodeStatus::kOk;
  uint64_t position_;  // next compressed byte in the file
  uint32_t crc_ = 0;
  bool ended_ = false;
  bool damaged_ = false;
  z_stream stream_{};
  bool inflating_ = false;
  bool streamEnded_ = false;
  std::vector<unsigned char> input_;
};
