#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// What a downloaded archive must prove before anything on the machine is
// changed for it.
enum class ArchiveVerdict {
  kUsable,
  kCannotOpen,    // not a ZIP archive we can read (an error page, a cut file)
  kNoExecutable,  // the product executable is not among its root entries
  kNoRoom,        // its contents do not fit on the target volume
};

struct ArchiveCheck {
  ArchiveVerdict verdict = ArchiveVerdict::kUsable;
  std::string errorText;          // for the end report, when not usable
  DWORD lastError = ERROR_SUCCESS;  // taken right after the call that failed
  uint64_t contentBytes = 0;      // the entries' declared uncompressed sizes
};

// Opens the archive, looks for `executableName` at its root and compares the
// declared contents with the free space of the volume that holds the
// existing folder `targetFolder`.
ArchiveCheck CheckArchive(const std::string& archivePath, const std::string& executableName,
                          const std::string& targetFolder);
