/*
 * Calls the rules for entry names, attributes and times directly, without an archive or a file on
 * disk. Names go through ReduceEntryName first, and IsSafeEntryName then judges the stored and the
 * reduced form together. Attributes depend on the system number stored with the entry. Times start
 * from the DOS fields, and an extended timestamp then overwrites just those it holds, so those
 * tests first fill in DOS times and see which survive.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "engine/entry_attributes.h"
#include "engine/entry_name_reduction.h"
#include "engine/entry_name_safety.h"
#include "engine/entry_times.h"
#include "tests/extraction/expect_time.h"

namespace {

TEST(ReduceEntryName, DropsDrivesLeadingSeparatorsAndParentSteps) {
  // Drives and leading separators are stripped until none is left, so "C:\D:/\x" ends as "x". A
  // parent step goes only together with the folder before it, which is why "../x.txt" stays and is
  // left for the safety check to refuse.
  const struct {
    std::string stored, reduced;
  } cases[] = {
      {"a/b.txt", "a/b.txt"},
      {"C:/x/a.txt", "x/a.txt"},
      {"/x/a.txt", "x/a.txt"},
      {"\\\\server\\share\\a.txt", "server\\share\\a.txt"},
      {"C:\\D:/\\x", "x"},
      {"a/../b.txt", "b.txt"},
      {"a\\..\\b.txt", "b.txt"},
      {"a/..\\b.txt", "b.txt"},
      {"a\\../b.txt", "b.txt"},
      {"x/y/../../z.txt", "../z.txt"},  // only up to the first "/../"
      {"a/../../x.txt", "../x.txt"},
      {"../x.txt", "../x.txt"},
      {"..\\x.txt", "..\\x.txt"},
      {"..", ".."},
      {"a/..", "a/.."},
      {"C:..\\x", "..\\x"},
      {"/../x", "../x"},  // the leading separator goes first
      {"a/b/../c/../d", "d"},
      // The forms are tried in a fixed order, not by position: "\\../" is
      // found before the earlier "/..\\", which would have left "../b".
      {"a/..\\../b", "b"},
      {"", ""},
      {"/", ""},
      {"C:", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReduceEntryName(c.stored), c.reduced) << c.stored;
}

TEST(IsSafeEntryName, RefusesNamesWindowsWouldReadAsSomethingElse) {
  // Device names are matched per component and up to the first dot, so "con.d/x" is refused, while
  // "CONSOLE.txt" and "COM10" pass because the whole base has to match.
  const struct {
    std::string stored;
    bool safe;
  } cases[] = {
      {"bin/tool.exe", true},
      {"docs\\read me (1).txt", true},
      {"con.d/x", false},
      {"CONSOLE.txt", true},
      {"COM10", true},
      {"a.txt:stream", false},
      {"a.txt::$DATA", false},
      {"dir:x/a.txt", false},
      {"CON", false},
      {"con.txt", false},
      {"Nul", false},
      {"a/aux/b.txt", false},
      {"prn .txt", false},
      {"COM1", false},
      {"lpt9.log", false},
      {"conin$", false},
      {"\\\\?\\C:\\x.txt", false},
      {"//?/C:/x.txt", false},
      {"\\\\.\\PhysicalDrive0", false},
      {"//./pipe/x", false},
      {std::string("a\x01" "b"), false},
      {"a\tb", false},
      {"a<b", false},
      {"a>b", false},
      {"a\"b", false},
      {"a|b", false},
      {"a?b", false},
      {"a*b", false},
  };
  for (const auto& c : cases) {
    // Both forms are needed: reducing "\\.\PhysicalDrive0" drops the leading separators, and the
    // device prefix can then be seen only in the stored name.
    EXPECT_EQ(IsSafeEntryName(c.stored, ReduceEntryName(c.stored)), c.safe) << c.stored;
  }
}

TEST(EntryAttributes, FollowTheSystemThatMadeTheArchive) {
  constexpr DWORD R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN,
                  S = FILE_ATTRIBUTE_SYSTEM, D = FILE_ATTRIBUTE_DIRECTORY,
                  A = FILE_ATTRIBUTE_ARCHIVE;
  // For DOS-like systems the low byte counts, e.g. 0x27 is 0x01 + 0x02 + 0x04 + 0x20, hence R, H,
  // S and A. For Unix the mode in the high word counts, and a missing owner-write bit gives R.
  const struct {
    uint8_t system;
    uint32_t external;
    DWORD expected;
  } cases[] = {
      {0, 0x20, A},
      {0, 0x27, R | H | S | A},
      {0, 0x10, D},
      {0, 0xC0 | 0x01, R},  // bits beyond the five are dropped
      {0, 0x81A40000u | 0x20, A},  // high word ignored for DOS
      {10, 0x23, R | H | A},  // NTFS
      {14, 0x04, S},          // VFAT
      {7, 0x12, H | D},       // Macintosh
      {3, 0100644u << 16, A},
      {3, 0100444u << 16, R | A},
      {3, 0040755u << 16, D | A},
      {3, (0040555u << 16) | 0x10, D | R | A},
      {3, 0, R | A},  // no permissions recorded: owner-write is absent
      {3, 0x27, R | A},  // the DOS byte means nothing for Unix
      {19, 0100600u << 16, A},  // OS X
  };
  for (const auto& c : cases) {
    // The cast makes the system print as a number, since a uint8_t would be printed as a
    // character.
    EXPECT_EQ(EntryAttributes(c.system, c.external), c.expected)
        << int(c.system) << " " << std::hex << c.external;
  }
}

SYSTEMTIME UtcOf(const FILETIME& time) {
  SYSTEMTIME st{};
  FileTimeToSystemTime(&time, &st);
  return st;
}

// Goes through the current time zone of the machine, so DOS times can be compared with the fields
// they were built from.
SYSTEMTIME LocalOf(const FILETIME& time) {
  SYSTEMTIME utc = UtcOf(time), local{};
  SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
  return local;
}

TEST(EntryTimes, DosTimeIsLocalTime) {
  // 2021-03-04 05:06:08: date (41 << 9) | (3 << 5) | 4, time (5 << 11) | (6 << 5) | 4
  const EntryTimes times = DosEntryTimes((41 << 9) | (3 << 5) | 4, (5 << 11) | (6 << 5) | 4);
  // Years count from 1980 and seconds in steps of two, so 41 gives 2021 and 4 gives 8. The one DOS
  // time fills all three fields.
  ExpectTime(LocalOf(times.lastWrite), 2021, 3, 4, 5, 6, 8);
  ExpectTime(LocalOf(times.lastAccess), 2021, 3, 4, 5, 6, 8);
  ExpectTime(LocalOf(times.creation), 2021, 3, 4, 5, 6, 8);
}

TEST(EntryTimes, ImpossibleDosDateLeavesTimesAlone) {
  const EntryTimes times = DosEntryTimes((41 << 9) | (13 << 5) | 4, 0);  // month 13
  // The OR is zero only if both halves are, so this single check covers the full 64 bits.
  EXPECT_EQ(times.lastWrite.dwLowDateTime | times.lastWrite.dwHighDateTime, 0u);
}

TEST(EntryTimes, ExtendedTimestampReplacesWhatItHolds) {
  // The first byte holds flags: 1 for modification, 2 for access, 4 for creation. Seconds follow
  // in little-endian order, so 00 10 5E 5F is 0x5F5E1000.
  const uint8_t all[] = {7, 0x00, 0x10, 0x5E, 0x5F,   // 1600000000: 2020-09-13 12:26:40
                         0x00, 0x2F, 0x68, 0x59,       // 1500000000: 2017-07-14 02:40:00
                         0x00, 0x36, 0x65, 0x4B};      // 1264924160: 2010-01-31 07:49:20
  EntryTimes times = DosEntryTimes((41 << 9) | (3 << 5) | 4, 0);
  ApplyExtendedTimestamp(all, sizeof all, times);
  ExpectTime(UtcOf(times.lastWrite), 2020, 9, 13, 12, 26, 40);
  ExpectTime(UtcOf(times.lastAccess), 2017, 7, 14, 2, 40, 0);
  ExpectTime(UtcOf(times.creation), 2010, 1, 31, 7, 49, 20);

  // A central copy: the flags announce three times but only the first is there.
  const uint8_t centralCopy[] = {7, 0x00, 0x10, 0x5E, 0x5F};
  // Filled with DOS times again, so a field the short block does not reach can be recognised by
  // its old value.
  times = DosEntryTimes((41 << 9) | (3 << 5) | 4, (5 << 11) | (6 << 5) | 4);
  ApplyExtendedTimestamp(centralCopy, sizeof centralCopy, times);
  ExpectTime(UtcOf(times.lastWrite), 2020, 9, 13, 12, 26, 40);
  ExpectTime(LocalOf(times.lastAccess), 2021, 3, 4, 5, 6, 8);

  // Access time only: modification keeps the DOS time.
  const uint8_t accessOnly[] = {2, 0x00, 0x2F, 0x68, 0x59};
  // With flag 2 alone the access time comes straight after the flags, so a reader that expects the
  // modification time first would put it in the wrong field.
  times = DosEntryTimes((41 << 9) | (3 << 5) | 4, (5 << 11) | (6 << 5) | 4);
  ApplyExtendedTimestamp(accessOnly, sizeof accessOnly, times);
  ExpectTime(UtcOf(times.lastAccess), 2017, 7, 14, 2, 40, 0);
  ExpectTime(LocalOf(times.lastWrite), 2021, 3, 4, 5, 6, 8);
}

TEST(EntryTimes, TimesBeforeNineteenSeventyAreNegative) {
  // One day before the Unix epoch. The seconds have to be handled as signed, or the result would
  // lie far in the future.
  ExpectTime(UtcOf(UnixSecondsToFileTime(-86400)), 1969, 12, 31, 0, 0, 0);
}

}  // namespace
