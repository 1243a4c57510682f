/*
 * Works out a file's times from the two forms an archive entry stores. The MS-DOS date and time
 * fill all three at once; the extended timestamp then overwrites just those it holds, so it has to
 * be applied second.
 */
#include "engine/extract/entry_times.h"

namespace {

constexpr uint8_t kHasModification = 1, kHasAccess = 2, kHasCreation = 4;
constexpr int64_t kUnixEpochInFileTimeSeconds = 11644473600LL;
constexpr int64_t kFileTimeTicksPerSecond = 10000000LL;

int32_t ReadLittleEndian32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

FILETIME UnixSecondsToFileTime(int32_t seconds) {
  // Widened to 64 bits before adding, so times before 1970 stay positive: 0 seconds gives
  // 116444736000000000 ticks.
  const uint64_t ticks = static_cast<uint64_t>(
      (static_cast<int64_t>(seconds) + kUnixEpochInFileTimeSeconds) * kFileTimeTicksPerSecond);
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

EntryTimes DosEntryTimes(uint16_t dosDate, uint16_t dosTime) {
  EntryTimes times;
  FILETIME local, utc;
  if (DosDateTimeToFileTime(dosDate, dosTime, &local) && LocalFileTimeToFileTime(&local, &utc)) {
    times.creation = times.lastAccess = times.lastWrite = utc;
  }
  return times;
}

void ApplyExtendedTimestamp(const uint8_t* field, size_t length, EntryTimes& times) {
  if (!field || length < 1) return;
  const uint8_t flags = field[0];
  size_t at = 1;
  // The values follow in this order, each present only when its flag is set.
  const struct {
    uint8_t flag;
    FILETIME* target;
  } slots[] = {{kHasModification, &times.lastWrite},
               {kHasAccess, &times.lastAccess},
               {kHasCreation, &times.creation}};
  for (const auto& slot : slots) {
    if (!(flags & slot.flag)) continue;
    // With flags 3 and length 5, the modification time is read from bytes 1 to 4; then 5 + 4
    // exceeds 5, so the access time keeps its earlier value.
    if (at + 4 > length) return;  // central copies hold only the first value
    *slot.target = UnixSecondsToFileTime(ReadLittleEndian32(field + at));
    at += 4;
  }
}
