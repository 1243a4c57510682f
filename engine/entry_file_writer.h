#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/entry_link_check.h"
#include "engine/entry_times.h"

enum class EntryWriteStatus {
  kOk,
  kCreateFailed,  // the file cannot be created (in use, read-only, a link, ...)
  kWriteFailed,   // the disk refused the data
  kCorrupt,       // the data cannot be decoded or does not match its declared size
};

// Fills `buffer` with up to `capacity` decoded bytes; 0 at the end, < 0 when
// the data cannot be decoded (including a CRC mismatch).
using EntryDataReader = std::function<int64_t(void* buffer, size_t capacity)>;

// Creates (replaces) the file at path, unshared, with the given attributes,
// writes the entry's data in 16384-byte pieces and then sets its times. A
// file that fails after creation is deleted, so no partial or damaged file
// is left looking like an extracted one. An existing file is examined
// through `links` before it is replaced.
EntryWriteStatus WriteEntryFile(const std::string& path, DWORD attributes, const EntryTimes& times,
                                uint64_t declaredSize, const EntryDataReader& read,
                                LinkCheck& links);
