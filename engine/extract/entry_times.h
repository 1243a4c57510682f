#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// The three file times an extracted file gets (UTC). A zero time is left
// alone when the times are applied.
struct EntryTimes {
  FILETIME creation{};
  FILETIME lastAccess{};
  FILETIME lastWrite{};
};

// All three times from the entry's MS-DOS date and time, read as local time.
// An impossible date gives zero times.
EntryTimes DosEntryTimes(uint16_t dosDate, uint16_t dosTime);

// Replaces the times that an extended-timestamp ("UT", 0x5455) extra field
// holds: modification, access and creation, as its flags say and its length
// allows.
void ApplyExtendedTimestamp(const uint8_t* field, size_t length, EntryTimes& times);

// Unix seconds (signed 32-bit, as the field stores them) as a FILETIME.
FILETIME UnixSecondsToFileTime(int32_t seconds);
