#pragma once
#include "engine/extract/entry_data.h"
#include "zip/central_directory.h"

// The compressed bytes of one small entry, taken out of the archive so that
// another thread can decode them: decoding then runs on the writers, side
// by side, instead of on the one thread that reads the archive.
struct CompressedEntry {
  CentralEntry entry;  // method, CRC and sizes; data from 0 to its compressed size
  DataPiece bytes;
};

// The decoded data of a compressed entry, when it is intact.
bool DecodeCompressed(const CompressedEntry& compressed, DataPiece& decoded);
