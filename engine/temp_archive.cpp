#include "engine/temp_archive.h"

#include <windows.h>

#include "engine/entry_link_check.h"

void RemoveTempArchive(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) return;
  // Wine shows a link to a file as the file itself; its resolved path tells.
  if (LeadsElsewhere(path)) return;
  DeleteFileA(path.c_str());
}
