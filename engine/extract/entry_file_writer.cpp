#include "engine/extract/entry_file_writer.h"

#include <cwchar>

#include "win/file_writes.h"
#include "win/unique_handle.h"

namespace {

constexpr DWORD kFileAttributeBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
// Tries before giving up on finding a free temporary name.
constexpr int kTemporaryNameTries = 100;

// Takes the pieces that nobody will write, so the reader is never left
// waiting for their room.
void Discard(EntryData& data) {
  DataPiece piece;
  while (data.Next(piece)) piece = DataPiece();
}

// Writes every piece; the data's own verdict decides once it has ended.
// After a failed write the remaining pieces are still taken.
EntryWriteStatus CopyData(HANDLE file, EntryData& data) {
  bool written = true;
  DataPiece piece;
  while (data.Next(piece)) {
    if (written) written = win::WriteAll(file, piece.data(), piece.size());
    piece = DataPiece();
  }
  if (!data.intact()) return EntryWriteStatus::kCorrupt;
  return written ? EntryWriteStatus::kOk : EntryWriteStatus::kWriteFailed;
}

const FILETIME* TimeOrNull(const FILETIME& time) {
  return time.dwLowDateTime || time.dwHighDateTime ? &time : nullptr;
}

void DeleteCreatedFile(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

// An existing file is replaced only when it is a plain, writable file of its
// own: a link would have the data written wherever it points. Read-only is
// checked here because Windows refuses to replace such a file but Wine,
// running as root, would not. Something that exists but cannot be described
// (a link to nowhere) is not replaced either.
bool MayReplace(const std::wstring& path, LinkCheck& links) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  constexpr DWORD kRefused =
      FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kRefused)) return false;
  return !links.LeadsElsewhere(path);
}

// A new file beside `path`, in the same folder so that the rename never
// crosses volumes. Its name carries the entry's index, which no other
// writer of the run uses; a name left by an earlier run is passed over.
HANDLE CreateTemporaryBeside(const std::wstring& path, int index, DWORD flags,
                             std::wstring& temporary) {
  const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    wchar_t name[48];
    if (i == 0) {
      std::swprintf(name, sizeof name / sizeof name[0], L"~cv%d.tmp", index);
    } else {
      std::swprintf(name, sizeof name / sizeof name[0], L"~cv%d-%d.tmp", index, i);
    }
    temporary = folder + name;
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags,
                              nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

EntryWriteStatus WriteEntryFile(EntryFile& file, EntryData& data, LinkCheck& links,
                                const std::function<bool()>& mayReplace) {
  DWORD flags = file.attributes & kFileAttributeBits;
  if (flags == 0) flags = FILE_ATTRIBUTE_NORMAL;
  file.createdNew = false;
  std::wstring written = file.path;  // where the data goes
  win::UniqueHandle handle(
      CreateFileW(file.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, flags, nullptr));
  if (handle) {
    file.createdNew = true;
  } else if (GetLastError() != ERROR_FILE_EXISTS || !MayReplace(file.path, links)) {
    Discard(data);
    return EntryWriteStatus::kCreateFailed;
  } else {
    handle.reset(CreateTemporaryBeside(file.path, file.index, flags, written));
    if (!handle) {
      Discard(data);
      return EntryWriteStatus::kCreateFailed;
    }
  }
  EntryWriteStatus status = CopyData(handle.get(), data);
  if (status == EntryWriteStatus::kOk) {
    SetFileTime(handle.get(), TimeOrNull(file.times.creation), TimeOrNull(file.times.lastAccess),
                TimeOrNull(file.times.lastWrite));
  }
  handle.reset();
  if (status == EntryWriteStatus::kOk && !file.createdNew) {
    if (!mayReplace()) {
      status = EntryWriteStatus::kWithdrawn;
    } else if (!MoveFileExW(written.c_str(), file.path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      status = EntryWriteStatus::kCreateFailed;
    }
  }
  if (status != EntryWriteStatus::kOk) {
    DeleteCreatedFile(written);
    file.createdNew = false;
  }
  return status;
}
