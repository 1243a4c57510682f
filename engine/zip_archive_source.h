#pragma once
#include <zip.h>

#include "engine/zip_archive_file.h"

// A read-only, seekable libzip source over `file`, which must outlive it.
// libzip reads each entry's local header and data through it, so these
// reads share the file's read-ahead window with our own directory reading.
// nullptr (with `error` set) when it cannot be made.
zip_source_t* NewArchiveFileSource(ArchiveFile& file, zip_error_t* error);
