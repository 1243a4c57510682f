#include "engine/entry_file_writer.h"

#include "engine/entry_link_check.h"
#include "win/unique_handle.h"

namespace {

constexpr size_t kPieceSize = 16384;
constexpr DWORD kFileAttributeBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool WriteAll(HANDLE file, const char* data, size_t length) {
  while (length > 0) {
    DWORD written = 0;
    if (!WriteFile(file, data, static_cast<DWORD>(length), &written, nullptr) || written == 0) {
      return false;
    }
    data += written;
    length -= written;
  }
  return true;
}

EntryWriteStatus CopyData(HANDLE file, uint64_t declaredSize, const EntryDataReader& read) {
  char piece[kPieceSize];
  uint64_t total = 0;
  for (;;) {
    const int64_t n = read(piece, sizeof piece);
    if (n < 0) return EntryWriteStatus::kCorrupt;
    if (n == 0) break;
    // More data than declared: stop before it can fill the disk.
    if (static_cast<uint64_t>(n) > declaredSize - total) return EntryWriteStatus::kCorrupt;
    if (!WriteAll(file, piece, static_cast<size_t>(n))) return EntryWriteStatus::kWriteFailed;
    total += static_cast<uint64_t>(n);
  }
  return total == declaredSize ? EntryWriteStatus::kOk : EntryWriteStatus::kCorrupt;
}

const FILETIME* TimeOrNull(const FILETIME& time) {
  return time.dwLowDateTime || time.dwHighDateTime ? &time : nullptr;
}

void DeleteCreatedFile(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

// An existing file is replaced only when it is a plain, writable file of its
// own: a link would have the data written wherever it points. Read-only is
// checked here because Windows refuses to replace such a file but Wine,
// running as root, would not. Something that exists but cannot be described
// (a link to nowhere) is not replaced either.
bool MayReplace(const std::string& path, LinkCheck& links) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  constexpr DWORD kRefused =
      FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kRefused)) return false;
  return !links.LeadsElsewhere(path);
}

// A new file is created outright; only an existing one is examined first.
HANDLE CreateOrReplace(const std::string& path, DWORD flags, LinkCheck& links) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr);
  if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  if (!MayReplace(path, links)) return INVALID_HANDLE_VALUE;
  return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, flags, nullptr);
}

}  // namespace

EntryWriteStatus WriteEntryFile(const std::string& path, DWORD attributes, const EntryTimes& times,
                                uint64_t declaredSize, const EntryDataReader& read,
                                LinkCheck& links) {
  DWORD flags = attributes & kFileAttributeBits;
  if (flags == 0) flags = FILE_ATTRIBUTE_NORMAL;
  EntryWriteStatus status;
  {
    win::UniqueHandle file(CreateOrReplace(path, flags, links));
    if (!file) return EntryWriteStatus::kCreateFailed;
    status = CopyData(file.get(), declaredSize, read);
    if (status == EntryWriteStatus::kOk) {
      SetFileTime(file.get(), TimeOrNull(times.creation), TimeOrNull(times.lastAccess),
                  TimeOrNull(times.lastWrite));
    }
  }
  if (status != EntryWriteStatus::kOk) DeleteCreatedFile(path);
  return status;
}
