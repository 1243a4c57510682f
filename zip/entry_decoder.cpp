#include "zip/entry_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// Compressed bytes taken from the archive at a time.
constexpr size_t kInputSize = 64u << 10;
// Decoded bytes asked of zlib at a time (its counts are 32-bit).
constexpr size_t kMaxOutput = 1u << 30;
// Raw deflate data, as ZIP entries hold it: no zlib header or trailer.
constexpr int kRawDeflateWindowBits = -15;

}  // namespace

EntryDecoder::EntryDecoder(const ArchiveBytes& bytes, const CentralEntry& entry)
    : bytes_(bytes), entry_(entry), position_(entry.dataStart) {
  if (entry.method == kStored) return;
  if (entry.method != kDeflated) {
    status_ = EntryDecodeStatus::kUnsupported;
    return;
  }
  try {
    input_.resize(static_cast<size_t>(std::max<uint64_t>(1, std::min<uint64_t>(kInputSize, entry.compressedSize))));
  } catch (const std::bad_alloc&) {
    status_ = EntryDecodeStatus::kNoMemory;
    return;
  }
  if (inflateInit2(&stream_, kRawDeflateWindowBits) != Z_OK) {
    status_ = EntryDecodeStatus::kNoMemory;
    return;
  }
  inflating_ = true;
}

EntryDecoder::~EntryDecoder() {
  if (inflating_) inflateEnd(&stream_);
}

int64_t EntryDecoder::Read(char* out, size_t capacity) {
  if (status_ != EntryDecodeStatus::kOk || damaged_) return -1;
  if (ended_) return 0;
  const int64_t n = inflating_ ? ReadDeflated(out, capacity) : ReadStored(out, capacity);
  if (n > 0) {
    crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(out), static_cast<uInt>(n));
    return n;
  }
  if (n < 0) {
    damaged_ = true;
    return -1;
  }
  return Finish();
}

int64_t EntryDecoder::ReadStored(char* out, size_t capacity) {
  const size_t n = static_cast<size_t>(std::min<uint64_t>(capacity, entry_.dataEnd - position_));
  if (n == 0) return 0;
  if (!bytes_.readAt(position_, out, n)) return -1;
  position_ += n;
  return static_cast<int64_t>(n);
}

int64_t EntryDecoder::ReadDeflated(char* out, size_t capacity) {
  const uInt room = static_cast<uInt>(std::min<size_t>(capacity, kMaxOutput));
  stream_.next_out = reinterpret_cast<Bytef*>(out);
  stream_.avail_out = room;
  while (stream_.avail_out == room && !streamEnded_) {
    if (stream_.avail_in == 0 && position_ < entry_.dataEnd) {
      const size_t n =
          static_cast<size_t>(std::min<uint64_t>(input_.size(), entry_.dataEnd - position_));
      if (!bytes_.readAt(position_, input_.data(), n)) return -1;
      position_ += n;
      stream_.next_in = input_.data();
      stream_.avail_in = static_cast<uInt>(n);
    }
    const int result = inflate(&stream_, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      streamEnded_ = true;
    } else if (result != Z_OK && !(result == Z_BUF_ERROR && position_ < entry_.dataEnd)) {
      return -1;  // undecodable, or the compressed data ends before the stream
    }
  }
  return static_cast<int64_t>(room - stream_.avail_out);
}

int64_t EntryDecoder::Finish() {
  ended_ = true;
  if (crc_ != entry_.crc) {
    damaged_ = true;
    return -1;
  }
  return 0;
}

bool DecodeWhole(EntryDecoder& decoder, char* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    const int64_t n = decoder.Read(out + got, size - got);
    if (n <= 0) return false;  // undecodable, or shorter than declared
    got += static_cast<size_t>(n);
  }
  // The end must follow: more data than declared is damage, and reaching
  // the end is what makes the checksum be compared.
  char beyond;
  return decoder.Read(&beyond, 1) == 0;
}
