#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "win/unique_handle.h"

// Removes a file left at the archive's name. The name lies in a folder that
// others can write, so a link planted there is left alone rather than
// followed: only a plain file reached directly is deleted.
void RemoveTempArchive(const std::string& path);

// The archive a run downloads: a file this run created itself, held open
// from creation to removal so that nobody else can write, rename or delete
// it meanwhile (others may only read), and removed through that same
// handle, so whatever else may lie at its name is never touched.
class TempArchive {
 public:
  TempArchive() = default;
  ~TempArchive() { Remove(); }
  TempArchive(const TempArchive&) = delete;
  TempArchive& operator=(const TempArchive&) = delete;

  // Creates the file; fails when the name is taken (by a file or a link).
  // On failure the system's error code is kept in lastError().
  bool Create(const std::string& path);
  // Empties the file for a second attempt.
  bool Truncate();
  // Bytes in the file; 0 when none or unknown.
  uint64_t Size() const;
  // Deletes this very file (once the last reader has closed it).
  void Remove();

  bool created() const { return file_.valid(); }
  HANDLE handle() const { return file_.get(); }
  const std::string& path() const { return path_; }
  DWORD lastError() const { return lastError_; }

 private:
  win::UniqueHandle file_;
  std::string path_;
  DWORD lastError_ = ERROR_SUCCESS;
};
