#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zip/central_directory.h"
#include "win/unique_handle.h"

// The archive, open for reading (others may read it meanwhile), with a
// read-ahead window. Headers and entries are read in file order in pieces
// of a few bytes to a few kilobytes; one read of a megabyte serves hundreds
// of them, where each piece on its own would cost a seek and a read (under
// Wine, calls into the server's file layer).
class ArchiveFile {
 public:
  ArchiveFile() = default;
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  bool Open(const std::string& path);
  uint64_t size() const { return size_; }
  // Reads exactly `length` bytes at `offset`; false on any shortfall.
  bool ReadAt(uint64_t offset, void* out, size_t length);

 private:
  bool Fill(uint64_t offset);

  win::UniqueHandle file_;
  uint64_t size_ = 0;
  std::vector<char> window_;
  uint64_t windowStart_ = 0;
  size_t windowLength_ = 0;
};

// Reads through `file`, which must outlive the result.
ArchiveBytes ArchiveBytesOf(ArchiveFile& file);
