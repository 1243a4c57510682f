#include "engine/extract/archive_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kWindowSize = 1u << 20;

// Reads at an explicit offset, so no seek is needed; stops early only at the
// end of the file. The number of bytes read, or -1 on failure.
int64_t ReadFrom(HANDLE file, uint64_t offset, char* to, size_t length) {
  size_t got = 0;
  while (got < length) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset + got);
    at.OffsetHigh = static_cast<DWORD>((offset + got) >> 32);
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(length - got, kWindowSize));
    DWORD n = 0;
    if (!ReadFile(file, to + got, chunk, &n, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  return static_cast<int64_t>(got);
}

}  // namespace

bool ArchiveFile::Open(const std::string& path) {
  // The installer holds its downloaded archive open for writing, sharing
  // only reading, so that nobody else can change it; the reader must let
  // that holder be.
  file_.reset(CreateFileA(path.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file_ || !GetFileSizeEx(file_.get(), &size) || size.QuadPart < 0) return false;
  size_ = static_cast<uint64_t>(size.QuadPart);
  windowLength_ = 0;
  return true;
}

bool ArchiveFile::ReadAt(uint64_t offset, void* out, size_t length) {
  if (length == 0) return true;
  const bool inWindow = offset >= windowStart_ && offset - windowStart_ <= windowLength_ &&
                        length <= windowLength_ - (offset - windowStart_);
  if (!inWindow) {
    // Large pieces go straight to the caller instead of through the window.
    if (length >= kWindowSize) {
      return ReadFrom(file_.get(), offset, static_cast<char*>(out), length) ==
             static_cast<int64_t>(length);
    }
    if (!Fill(offset) || length > windowLength_) return false;
  }
  std::memcpy(out, window_.data() + (offset - windowStart_), length);
  return true;
}

bool ArchiveFile::Fill(uint64_t offset) {
  window_.resize(kWindowSize);
  windowStart_ = offset;
  windowLength_ = 0;
  // The size taken at opening bounds every read; a file that shrinks later
  // shows as a short read, not as bytes from elsewhere.
  if (offset >= size_) return false;
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kWindowSize, size_ - offset));
  const int64_t got = ReadFrom(file_.get(), offset, window_.data(), wanted);
  if (got < 0) return false;
  windowLength_ = static_cast<size_t>(got);
  return true;
}

ArchiveBytes ArchiveBytesOf(ArchiveFile& file) {
  ArchiveBytes bytes;
  bytes.size = file.size();
  bytes.readAt = [&file](uint64_t offset, void* out, size_t length) {
    return file.ReadAt(offset, out, length);
  };
  return bytes;
}
