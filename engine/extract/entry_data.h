#pragma once
#include <cstddef>
#include <deque>
#include <memory>

#include "engine/extract/entry_sync.h"

// Bounds the decoded bytes that are on their way from the reader to the
// writers. The reader takes room before it decodes a piece and the writer
// gives it back once the piece is on disk, so a slow disk holds the reader
// back instead of letting memory grow.
class MemoryBudget {
 public:
  explicit MemoryBudget(size_t limit) : limit_(limit) {}
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;

  // Waits until `bytes` fit; a piece larger than the whole budget waits
  // until nothing else is held.
  void Take(size_t bytes);
  void Give(size_t bytes);

 private:
  const size_t limit_;
  size_t held_ = 0;
  SlimLock lock_;
  SlimCondition freed_;
};

// Decoded bytes whose room in the budget is given back when they go.
class DataPiece {
 public:
  DataPiece() = default;
  // Takes room for `size` bytes (waiting if need be) and allocates them.
  DataPiece(MemoryBudget& budget, size_t size);
  // Bytes outside any budget, for a bound that holds by itself.
  explicit DataPiece(size_t size) : bytes_(new char[size]), size_(size) {}
  ~DataPiece();
  DataPiece(DataPiece&& other) noexcept;
  DataPiece& operator=(DataPiece&& other) noexcept;
  DataPiece(const DataPiece&) = delete;
  DataPiece& operator=(const DataPiece&) = delete;

  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  size_t size() const { return size_; }

 private:
  void Release();

  MemoryBudget* budget_ = nullptr;
  std::unique_ptr<char[]> bytes_;  // not cleared first: the decoder fills every byte
  size_t size_ = 0;
};

// The decoded data of one entry, in pieces, from the reader to one writer.
// The reader pushes pieces and then ends the data, saying whether it was
// intact (complete, of the declared size, with the right checksum).
class EntryData {
 public:
  void Push(DataPiece piece);
  void End(bool intact);
  // The next piece; false once the data has ended and every piece was taken.
  bool Next(DataPiece& piece);
  // Meaningful once Next has returned false.
  bool intact() const { return intact_; }

 private:
  SlimLock lock_;
  SlimCondition changed_;
  std::deque<DataPiece> pieces_;
  bool ended_ = false;
  bool intact_ = false;
};
