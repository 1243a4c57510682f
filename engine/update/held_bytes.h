#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "zip/central_directory.h"

// The parts of a remote archive fetched so far, by their offsets, read as
// if they were the archive: a read of bytes not held fails and is noted,
// so the caller learns which part to fetch next.
class HeldBytes {
 public:
  explicit HeldBytes(uint64_t total) : total_(total) {}

  void Add(uint64_t offset, std::string bytes);
  uint64_t total() const { return total_; }
  bool Holds(uint64_t first, uint64_t end) const;  // [first, end)
  // The lowest x for which [x, end) is held; `end` when the byte before it is not.
  uint64_t HeldUpTo(uint64_t end) const;

  // Reads through this object, which must outlive the result.
  ArchiveBytes View();
  // The first read that failed for want of bytes, [first, end); end 0 if none.
  uint64_t missingFirst() const { return missingFirst_; }
  uint64_t missingEnd() const { return missingEnd_; }

 private:
  bool Read(uint64_t offset, void* out, size_t length);

  const uint64_t total_;
  std::map<uint64_t, std::string> parts_;  // by offset; never overlapping
  uint64_t missingFirst_ = 0;
  uint64_t missingEnd_ = 0;
};
