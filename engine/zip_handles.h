#pragma once
#include <zip.h>

#include <memory>

// Owners for libzip objects. The archive is opened read-only, so it is
// discarded, never written back.
struct ZipArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchivePtr = std::unique_ptr<zip_t, ZipArchiveDiscard>;

struct ZipEntryStreamClose {
  void operator()(zip_file_t* stream) const { zip_fclose(stream); }
};
using ZipEntryStreamPtr = std::unique_ptr<zip_file_t, ZipEntryStreamClose>;

struct ZipSourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipSourcePtr = std::unique_ptr<zip_source_t, ZipSourceFree>;

// Cleans up a zip_error_t on the stack.
class ZipError {
 public:
  ZipError() { zip_error_init(&error_); }
  ~ZipError() { zip_error_fini(&error_); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;
  zip_error_t* get() { return &error_; }

 private:
  zip_error_t error_;
};
