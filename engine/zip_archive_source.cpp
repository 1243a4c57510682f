/*
 * Lets libzip read an archive through an ArchiveFile. libzip sends its requests to Callback, which
 * keeps the read position and the last error in a SourceState. ArchiveFile reads at explicit
 * offsets, so that position is the only cursor. The file is held by reference and must outlive the
 * source.
 */
#include "engine/zip_archive_source.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

namespace {

struct SourceState {
  explicit SourceState(ArchiveFile& f) : file(f) { zip_error_init(&error); }
  ~SourceState() { zip_error_fini(&error); }
  SourceState(const SourceState&) = delete;
  SourceState& operator=(const SourceState&) = delete;

  ArchiveFile& file;
  uint64_t position = 0;
  zip_error_t error;
};

zip_int64_t Read(SourceState& state, void* data, zip_uint64_t length) {
  const uint64_t size = state.file.size();
  // The comparison keeps the unsigned subtraction from wrapping. With size 100 and position 90, a
  // request for 32 bytes yields 10, and the next one yields 0, the end of the data.
  const uint64_t left = state.position < size ? size - state.position : 0;
  const size_t n = static_cast<size_t>(std::min<zip_uint64_t>(length, left));
  // ReadAt delivers all n bytes or fails; on failure the position stays where it was.
  if (n > 0 && !state.file.ReadAt(state.position, data, n)) {
    zip_error_set(&state.error, ZIP_ER_READ, EIO);
    return -1;
  }
  state.position += n;
  return static_cast<zip_int64_t>(n);
}

zip_int64_t Stat(SourceState& state, void* data, zip_uint64_t length) {
  // The macro yields null and sets the error when the buffer is too small for the structure.
  zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &state.error);
  if (!st) return -1;
  zip_stat_init(st);
  st->size = state.file.size();
  // Marks the size as the one field filled in; libzip relies on these flags.
  st->valid |= ZIP_STAT_SIZE;
  return 0;
}

zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  SourceState& state = *static_cast<SourceState*>(userdata);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      // Rewinds, so a source opened again starts at the first byte.
      state.position = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return Read(state, data, length);
    case ZIP_SOURCE_CLOSE:
      // The ArchiveFile belongs to the caller and stays open.
      return 0;
    case ZIP_SOURCE_SEEK: {
      // Works out the target from the offset and origin in data; a target outside the file gives
      // -1 with the error set.
      const zip_int64_t to = zip_source_seek_compute_offset(state.position, state.file.size(), data,
                                                            length, &state.error);
      if (to < 0) return -1;
      state.position = static_cast<uint64_t>(to);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(state.position);
    case ZIP_SOURCE_STAT:
      return Stat(state, data, length);
    case ZIP_SOURCE_ACCEPT_EMPTY:
      return 0;  // an empty file is no archive
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&state.error, data, length);
    case ZIP_SOURCE_FREE:
      delete static_cast<SourceState*>(userdata);
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      // The -1 ends the argument list. No write command is named, so libzip treats the source as
      // read-only.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            ZIP_SOURCE_ACCEPT_EMPTY, ZIP_SOURCE_SUPPORTS, -1);
    default:
      zip_error_set(&state.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

zip_source_t* NewArchiveFileSource(ArchiveFile& file, zip_error_t* error) {
  std::unique_ptr<SourceState> state(new (std::nothrow) SourceState(file));
  if (!state) {
    zip_error_set(error, ZIP_ER_MEMORY, 0);
    return nullptr;
  }
  zip_source_t* source = zip_source_function_create(Callback, state.get(), error);
  // If creation failed, the unique_ptr still owns the state and deletes it; otherwise
  // ZIP_SOURCE_FREE does.
  if (source) state.release();  // freed with the source from here on
  return source;
}
