#include "engine/temp_archive.h"

#include "engine/extract/entry_link_check.h"
#include "engine/switch/in_use_wait.h"
#include "win/file_writes.h"

void RemoveTempArchive(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) return;
  // Wine shows a link to a file as the file itself; its resolved path tells.
  if (LeadsElsewhere(path)) return;
  // A scanner may still be reading what an earlier run downloaded.
  DWORD error = ERROR_SUCCESS;
  RetryWhileInUse("remove " + path,
                  [&] { return DeleteFileA(path.c_str()) ? ERROR_SUCCESS : GetLastError(); },
                  nullptr, nullptr, error);
}

bool TempArchive::Create(const std::string& path) {
  Remove();
  path_ = path;
  // CREATE_NEW never opens what exists, links included. Sharing read only:
  // nobody else may write, rename or delete the file while it is held.
  file_.reset(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  lastError_ = file_ ? ERROR_SUCCESS : GetLastError();
  return file_.valid();
}

bool TempArchive::Truncate() {
  return file_ && win::EmptyFile(file_.get());
}

uint64_t TempArchive::Size() const {
  LARGE_INTEGER size{};
  if (!file_ || !GetFileSizeEx(file_.get(), &size) || size.QuadPart < 0) return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

void TempArchive::Remove() {
  if (!file_) return;
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  // Others open the file only sharing deletion, so this passes but where
  // the system refuses for the moment (a scanner that mapped the file).
  DWORD error = ERROR_SUCCESS;
  RetryWhileInUse("remove " + path_,
                  [&] {
                    return SetFileInformationByHandle(file_.get(), FileDispositionInfo,
                                                      &disposition, sizeof disposition)
                               ? ERROR_SUCCESS
                               : GetLastError();
                  },
                  nullptr, nullptr, error);
  file_.reset();
}
