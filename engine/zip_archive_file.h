#pragma once
#include <windows.h>

#include "engine/zip_central_directory.h"

// Positional reads from an open archive file. The handle must outlive the
// result; its file pointer is moved.
bool ArchiveBytesOf(HANDLE file, ArchiveBytes& bytes);
