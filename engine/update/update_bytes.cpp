#include "engine/update/update_bytes.h"

uint64_t UpdateBytes::PlaceInstalled(const std::wstring& path, uint64_t size) {
  const uint64_t at = next_;
  installed_[at] = Installed{path, size};
  next_ += size;
  return at;
}

bool UpdateBytes::HoldSpan(const std::string& path, uint64_t first, uint64_t end) {
  auto file = std::make_unique<ArchiveFile>();
  if (!file->Open(path) || file->size() != end - first) return false;
  span_ = std::move(file);
  spanFirst_ = first;
  spanEnd_ = end;
  return true;
}

void UpdateBytes::ReleaseInstalled() {
  openFile_.reset();
  installed_.clear();
  openOffset_ = UINT64_MAX;
}

bool UpdateBytes::Read(uint64_t offset, void* out, size_t length) {
  if (length == 0) return true;
  if (span_ && offset >= spanFirst_ && offset < spanEnd_) {
    if (length > spanEnd_ - offset) return false;
    return span_->ReadAt(offset - spanFirst_, out, length);
  }
  return ReadInstalled(offset, out, length);
}

// Installed files are read in order, one open at a time.
bool UpdateBytes::ReadInstalled(uint64_t offset, void* out, size_t length) {
  auto it = installed_.upper_bound(offset);
  if (it == installed_.begin()) return false;
  --it;
  const uint64_t within = offset - it->first;
  if (within >= it->second.size || length > it->second.size - within) return false;
  if (openOffset_ != it->first) {
    openFile_ = std::make_unique<ArchiveFile>();
    openOffset_ = it->first;
    // A file that cannot be opened, or has changed its size, is not reused.
    if (!openFile_->Open(it->second.path) || openFile_->size() != it->second.size) {
      openFile_.reset();
    }
  }
  return openFile_ && openFile_->ReadAt(within, out, length);
}

ArchiveBytes UpdateBytes::View() {
  ArchiveBytes bytes;
  bytes.size = next_;
  bytes.readAt = [this](uint64_t offset, void* out, size_t length) {
    return Read(offset, out, length);
  };
  return bytes;
}
