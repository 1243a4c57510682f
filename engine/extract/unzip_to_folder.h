#pragma once
#include <string>

#include "engine/extract/unzip_hooks.h"

// Extracts every entry of the archive below targetFolder. Returns true when
// every entry was handled; otherwise false with errorText replaced by one of
// the numbered texts:
//   "param error code:01"            a path is empty
//   "OpenZip error code 02 <archive> <reason>"  the archive cannot be opened
//   "TSetUnzipBaseDir error code03"  the target folder is refused
//   "TGetZipItem error code04"       the entries cannot be counted
//   "TUnzipItem error code05"        an entry cannot be extracted
// On success errorText is left as it was. Entries written before a failure
// stay on disk.
bool UnzipToFolder(std::string archivePath, std::string targetFolder, std::string& errorText);

// The same, with hooks run at points inside the extraction.
bool UnzipToFolder(std::string archivePath, std::string targetFolder, std::string& errorText,
                   const UnzipHooks& hooks);

// The error text for an archive that cannot be opened, with the reader's reason.
std::string OpenZipErrorText(const std::string& archivePath, const std::string& reason);
