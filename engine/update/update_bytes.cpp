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

namespace {

// An installed file is read in pieces of a whole small file or a quarter
// megabyte, each straight into the caller's buffer: no window to fill.
bool ReadExactly(HANDLE file, uint64_t offset, char* out, size_t length) {
  while (length > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD chunk = length > MAXDWORD ? MAXDWORD : static_cast<DWORD>(length);
    DWORD n = 0;
    if (!ReadFile(file, out, chunk, &n, &at) || n == 0) return false;
    out += n;
    offset += n;
    length -= n;
  }
  return true;
}

// Others may read, write or delete the file meanwhile; one that is held
// without read sharing does not open.
HANDLE OpenInstalled(const std::wstring& path, uint64_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  LARGE_INTEGER actual;
  if (file != INVALID_HANDLE_VALUE &&
      (!GetFileSizeEx(file, &actual) || static_cast<uint64_t>(actual.QuadPart) != size)) {
    CloseHandle(file);  // it changed since it was planned
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace

// Installed files are read in order, one open at a time.
bool UpdateBytes::ReadInstalled(uint64_t offset, void* out, size_t length) {
  auto it = installed_.upper_bound(offset);
  if (it == installed_.begin()) return false;
  --it;
  const uint64_t within = offset - it->first;
  if (within >= it->second.size || length > it->second.size - within) return false;
  if (openOffset_ != it->first) {
    openOffset_ = it->first;
    openFile_.reset(OpenInstalled(it->second.path, it->second.size));
  }
  return openFile_ && ReadExactly(openFile_.get(), within, static_cast<char*>(out), length);
}

ArchiveBytes UpdateBytes::View() {
  ArchiveBytes bytes;
  bytes.size = next_;
  bytes.readAt = [this](uint64_t offset, void* out, size_t length) {
    return Read(offset, out, length);
  };
  return bytes;
}
