/*
 * Keeps a ZIP archive in memory and reads its entries by name through libzip. Open copies the
 * caller's bytes into buffer_ and archive_ reads from that copy, so the buffer must not change
 * while the archive is open. LoadSkinResource passes a module's resource to the archive shared by
 * the whole process.
 */
#include "kit/skin_archive.h"

#include <zip.h>

namespace kit {

void SkinArchive::ZipCloser::operator()(zip* archive) const { zip_discard(archive); }

SkinArchive::SkinArchive() = default;
SkinArchive::~SkinArchive() = default;

bool SkinArchive::Open(const void* data, size_t size) {
  // Closing before the checks means that a failed Open also drops the old archive and moves the
  // generation on.
  Close();
  if (data == nullptr || size == 0) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  buffer_.assign(bytes, bytes + size);

  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the bytes, which the vector owns.
  zip_source_t* source = zip_source_buffer_create(buffer_.data(), buffer_.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    buffer_.clear();
    return false;
  }
  zip_t* opened = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (opened == nullptr) {
    zip_source_free(source);  // still ours when the open fails
    buffer_.clear();
    return false;
  }
  archive_.reset(opened);
  return true;
}

void SkinArchive::Close() {
  // The archive goes first because it still refers to the buffer.
  archive_.reset();
  buffer_.clear();
  ++generation_;
}

bool SkinArchive::Read(const std::string& name, std::string* bytes) const {
  bytes->clear();
  if (!archive_) return false;
  zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return false;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE)) {
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) return false;
  bytes->resize(static_cast<size_t>(stat.size));
  zip_int64_t got = stat.size > 0 ? zip_fread(file, &(*bytes)[0], stat.size) : 0;
  zip_fclose(file);
  // A short read counts as a failure, so a caller gets the whole entry or nothing; an entry of
  // size 0 succeeds with empty bytes.
  if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
    bytes->clear();
    return false;
  }
  return true;
}

SkinArchive& ProcessSkinArchive() {
  static SkinArchive archive;
  return archive;
}

SkinResourceLoad LoadSkinResource(HINSTANCE module, int id) {
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), "ZIPRES");
  if (info == nullptr) return SkinResourceLoad::kMissing;
  DWORD size = SizeofResource(module, info);
  HGLOBAL handle = LoadResource(module, info);  // module memory: nothing to free
  const void* data = handle ? LockResource(handle) : nullptr;
  if (data == nullptr || size == 0) return SkinResourceLoad::kMissing;
  return ProcessSkinArchive().Open(data, size) ? SkinResourceLoad::kLoaded
                                               : SkinResourceLoad::kUnreadable;
}

}  // namespace kit
