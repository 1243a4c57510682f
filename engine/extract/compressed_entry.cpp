#include "engine/extract/compressed_entry.h"

#include <cstring>

#include "zip/entry_decoder.h"

bool DecodeCompressed(const CompressedEntry& compressed, DataPiece& decoded) {
  ArchiveBytes bytes;
  bytes.size = compressed.bytes.size();
  const char* data = compressed.bytes.data();
  bytes.readAt = [&bytes, data](uint64_t offset, void* out, size_t length) {
    if (offset > bytes.size || length > bytes.size - offset) return false;
    std::memcpy(out, data + offset, length);
    return true;
  };
  EntryDecoder decoder(bytes, compressed.entry);
  if (decoder.status() != EntryDecodeStatus::kOk) return false;
  decoded = DataPiece(static_cast<size_t>(compressed.entry.uncompressedSize));
  return DecodeWhole(decoder, decoded.data(), decoded.size());
}
