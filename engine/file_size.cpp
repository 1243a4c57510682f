/*
 * Reads a file's size from its attributes, without opening the file.
 */
#include "engine/file_size.h"

#include <windows.h>

uint32_t FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info)) return 0;
  if (info.nFileSizeHigh != 0) return 0;
  return info.nFileSizeLow;
}
