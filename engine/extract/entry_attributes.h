#pragma once
#include <windows.h>

#include <cstdint>

// Windows attributes of an entry from the archive's "made by" system and the
// entry's external attributes. DOS, NTFS, VFAT and Macintosh archives carry
// DOS attribute bits in the low byte; for other (Unix-like) systems the
// directory flag comes from the file type bits, read-only from a missing
// owner-write permission, and archive is always set.
DWORD EntryAttributes(uint8_t madeBySystem, uint32_t externalAttributes);
