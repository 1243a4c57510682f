#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "engine/extract/entry_data.h"
#include "engine/extract/entry_link_check.h"
#include "engine/extract/entry_times.h"

enum class EntryWriteStatus {
  kOk,
  kCreateFailed,  // the file cannot be created or replaced (in use, read-only, a link, ...)
  kWriteFailed,   // the disk refused the data
  kCorrupt,       // the data cannot be decoded or does not match its declared size
  kWithdrawn,     // a replacement that was not put in place because the run had failed
};

// One file to write. `createdNew` tells, afterwards, whether the file did
// not exist before and now does (only such a file may be taken back).
struct EntryFile {
  int index = 0;      // the entry's position in the archive
  std::wstring path;  // resolved, below the base folder
  DWORD attributes = 0;
  EntryTimes times;
  bool createdNew = false;
};

// Writes one entry's file from its data, unshared, with the entry's
// attributes, and sets its times before closing it.
//
// A file that did not exist is created and written in place; if the data
// turns out damaged it is deleted, so no partial file is left looking like
// an extracted one. A file that exists is examined through `links` and is
// never opened for writing: the data goes into a new file beside it, which
// replaces it in one rename once the data is complete and intact and
// `mayReplace` agrees. On any failure the old file stays as it was.
// The file beside it is named "~cv<index>.tmp" (or "~cv<index>-<n>.tmp").
EntryWriteStatus WriteEntryFile(EntryFile& file, EntryData& data, LinkCheck& links,
                                const std::function<bool()>& mayReplace);
