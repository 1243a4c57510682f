#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/extract/entry_attributes.h"
#include "engine/extract/entry_link_check.h"
#include "engine/extract/entry_name_decoding.h"
#include "zip/entry_name_reduction.h"
#include "zip/entry_name_safety.h"
#include "engine/extract/entry_times.h"
#include "zip/stored_name_decoding.h"
#include "tests/extract/expect_time.h"
#include "tests/support/links.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ReduceEntryName, DropsDrivesLeadingSeparatorsAndParentSteps) {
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

// The name's bytes in the ANSI code page, as an archive made on Windows
// without the UTF-8 flag would store it; "" when the page cannot hold it.
std::string AnsiOf(const std::wstring& text) {
  BOOL lossy = FALSE;
  char buffer[256];
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(),
                                    static_cast<int>(text.size()), buffer, sizeof buffer, nullptr,
                                    &lossy);
  return n > 0 && !lossy ? std::string(buffer, n) : std::string();
}

std::string Utf8Of(const std::wstring& text) {
  char buffer[256];
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), buffer,
                                    sizeof buffer, nullptr, nullptr);
  return std::string(buffer, n > 0 ? n : 0);
}

TEST(IsSafeEntryName, RefusesNamesWindowsWouldReadAsSomethingElse) {
  const struct {
    std::wstring name;
    bool safe;
  } cases[] = {
      {L"bin/tool.exe", true},
      {L"docs\\read me (1).txt", true},
      {L"con.d/x", false},
      {L"CONSOLE.txt", true},
      {L"COM10", true},
      {L"a.txt:stream", false},
      {L"a.txt::$DATA", false},
      {L"dir:x/a.txt", false},
      {L"CON", false},
      {L"con.txt", false},
      {L"Nul", false},
      {L"a/aux/b.txt", false},
      {L"prn .txt", false},
      {L"COM1", false},
      {L"lpt9.log", false},
      {L"conin$", false},
      {L"\\\\?\\C:\\x.txt", false},
      {L"//?/C:/x.txt", false},
      {L"\\\\.\\PhysicalDrive0", false},
      {L"//./pipe/x", false},
      {L"a\x01" L"b", false},
      {L"a\tb", false},
      {L"a<b", false},
      {L"a>b", false},
      {L"a\"b", false},
      {L"a|b", false},
      {L"a?b", false},
      {L"a*b", false},
      // Superscript digits name devices too; other superscripts do not.
      {L"COM\u00B9.txt", false},
      {L"lpt\u00B2", false},
      {L"a/Com\u00B3/b.txt", false},
      {L"COM\u2074", true},
      // Windows trims trailing dots and spaces from every component.
      {L"...", false},
      {L".../x.txt", false},
      {L".../.../x.txt", false},
      {L"a/.../x.txt", false},
      {L". ./x.txt", false},
      {L" ./x.txt", false},
      {L"a./b.txt", false},
      {L"a /b.txt", false},
      {L"b.txt.", false},
      {L"b.txt ", false},
      {L"sub/", true},
      {L"./a.txt", true},
      {L".hidden", true},
      {L"a..b.txt", true},
      {L" leading.txt", true},
      {L"\u0416\u0443\u0440\u043D\u0430\u043B/\u65E5\u672C.txt", true},
  };
  for (const auto& c : cases) {
    // Through both routes: UTF-8 with the flag, and ANSI when the page holds the name.
    const std::string utf8 = Utf8Of(c.name);
    std::wstring decoded;
    ASSERT_TRUE(DecodeEntryName(ReduceEntryName(utf8), true, decoded)) << utf8;
    EXPECT_EQ(IsSafeEntryName(utf8, decoded), c.safe) << utf8;
    const std::string ansi = AnsiOf(c.name);
    if (ansi.empty()) continue;
    ASSERT_TRUE(DecodeEntryName(ReduceEntryName(ansi), false, decoded)) << utf8;
    EXPECT_EQ(IsSafeEntryName(ansi, decoded), c.safe) << utf8 << " (ANSI)";
  }
}

TEST(DecodeEntryName, Utf8OnlyWhenFlaggedAndOnlyWhenValid) {
  const struct {
    std::string stored;
    bool utf8;
    bool ok;
    std::wstring decoded;
  } cases[] = {
      {"plain.txt", false, true, L"plain.txt"},
      {"plain.txt", true, true, L"plain.txt"},
      {"Gr\xC3\xBC\xC3\x9F" "e.txt", true, true, L"Gr\u00FC\u00DF" L"e.txt"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", true, true, L"\u65E5\u672C"},
      {"\xF0\x9F\x93\x81", true, true, L"\U0001F4C1"},
      {"", true, true, L""},
      {"bad\xC3(.txt", true, false, L""},       // a lead byte without its follower
      {"\xC0\xAF.txt", true, false, L""},       // an overlong "/"
      {"\xED\xA0\x80.txt", true, false, L""},  // a UTF-16 surrogate
      {"\xFF.txt", true, false, L""},
  };
  for (const auto& c : cases) {
    std::wstring decoded;
    EXPECT_EQ(DecodeEntryName(c.stored, c.utf8, decoded), c.ok) << c.stored;
    if (c.ok) EXPECT_TRUE(decoded == c.decoded) << c.stored;
  }
  // Without the flag the bytes are ANSI text: the same bytes, another name.
  std::wstring decoded;
  ASSERT_TRUE(DecodeEntryName("Gr\xC3\xBC", false, decoded));
  wchar_t expected[8];
  const int n = MultiByteToWideChar(CP_ACP, 0, "Gr\xC3\xBC", 4, expected, 8);
  EXPECT_TRUE(decoded == std::wstring(expected, n > 0 ? n : 0));
  EXPECT_NE(decoded, L"Gr\u00FC");
}

// Our UTF-8 decoding accepts and gives exactly what the system's strict
// conversion does: every sequence of one and two bytes, and three- and
// four-byte sequences over every lead and second byte with followers at
// the edges of their range and just outside it.
TEST(DecodeEntryName, StrictUtf8AgreesWithTheSystem) {
  auto system = [](const std::string& text, std::wstring& out) {
    out.assign(text.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                      static_cast<int>(text.size()), &out[0],
                                      static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return n > 0;
  };
  std::vector<std::string> inputs;
  for (int a = 0; a < 256; ++a) {
    inputs.push_back(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) inputs.push_back({static_cast<char>(a), static_cast<char>(b)});
  }
  const char edges[] = {'\x7F', '\x80', '\xBF', '\xC0'};
  for (int a = 0xE0; a < 0x100; ++a) {
    for (int b = 0; b < 256; ++b) {
      for (char c : edges) {
        inputs.push_back({static_cast<char>(a), static_cast<char>(b), c});
        for (char d : edges) inputs.push_back({static_cast<char>(a), static_cast<char>(b), c, d});
      }
    }
  }
  int disagreements = 0;
  for (const std::string& in : inputs) {
    const std::string text = "x" + in + "y";
    std::wstring ours, theirs;
    const bool ourResult = Utf16FromStrictUtf8(text, ours);
    const bool theirResult = system(text, theirs);
    if (ourResult != theirResult || (ourResult && ours != theirs)) {
      if (++disagreements <= 10) {
        ADD_FAILURE() << "bytes " << ::testing::PrintToString(in) << ": ours " << ourResult
                      << ", the system's " << theirResult;
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

// Changes the current folder for one scope.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) {
    GetCurrentDirectoryA(sizeof saved_, saved_);
    SetCurrentDirectoryA(folder.c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryA(saved_); }

 private:
  char saved_[MAX_PATH] = {};
};

TEST(LeadsElsewhere, OnlyALinkLeadsElsewhere) {
  TempDir temp;
  ASSERT_EQ(temp.path().rfind("C:\\", 0), 0u) << "the temporary folder is expected on drive C";
  ASSERT_TRUE(WriteFileBytes(temp / "outside.txt", "outside"));
  ASSERT_TRUE(WriteFileBytes(temp / "plain.txt", "plain"));
  ASSERT_TRUE(MakeSymbolicLink(temp / "link.txt", temp / "outside.txt", false));
  // At the drive root. "C:" alone would be drive C's current folder, which
  // is made a folder other than the root here.
  const std::string root = "C:\\corvanta-link-check-" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(WriteFileBytes(root + ".zip", "root"));
  ASSERT_TRUE(MakeSymbolicLink(root + "-link.zip", temp / "outside.txt", false));
  const CurrentFolder current(temp.path());
  const struct {
    std::string path;
    bool elsewhere;
  } cases[] = {
      {temp / "plain.txt", false},
      {temp / "link.txt", true},
      {temp / "missing.txt", false},
      {root + ".zip", false},
      {root + "-link.zip", true},
      {"no-folder.txt", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadsElsewhere(c.path), c.elsewhere) << c.path;
    LinkCheck links;
    EXPECT_EQ(links.LeadsElsewhere(std::wstring(c.path.begin(), c.path.end())), c.elsewhere)
        << c.path;
  }
  DeleteFileA((root + ".zip").c_str());
  DeleteFileA((root + "-link.zip").c_str());
}

TEST(EntryAttributes, FollowTheSystemThatMadeTheArchive) {
  constexpr DWORD R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN,
                  S = FILE_ATTRIBUTE_SYSTEM, D = FILE_ATTRIBUTE_DIRECTORY,
                  A = FILE_ATTRIBUTE_ARCHIVE;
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
    EXPECT_EQ(EntryAttributes(c.system, c.external), c.expected)
        << int(c.system) << " " << std::hex << c.external;
  }
}

SYSTEMTIME UtcOf(const FILETIME& time) {
  SYSTEMTIME st{};
  FileTimeToSystemTime(&time, &st);
  return st;
}

SYSTEMTIME LocalOf(const FILETIME& time) {
  SYSTEMTIME utc = UtcOf(time), local{};
  SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
  return local;
}

TEST(EntryTimes, DosTimeIsLocalTime) {
  // 2021-03-04 05:06:08: date (41 << 9) | (3 << 5) | 4, time (5 << 11) | (6 << 5) | 4
  const EntryTimes times = DosEntryTimes((41 << 9) | (3 << 5) | 4, (5 << 11) | (6 << 5) | 4);
  ExpectTime(LocalOf(times.lastWrite), 2021, 3, 4, 5, 6, 8);
  ExpectTime(LocalOf(times.lastAccess), 2021, 3, 4, 5, 6, 8);
  ExpectTime(LocalOf(times.creation), 2021, 3, 4, 5, 6, 8);
}

TEST(EntryTimes, ImpossibleDosDateLeavesTimesAlone) {
  const EntryTimes times = DosEntryTimes((41 << 9) | (13 << 5) | 4, 0);  // month 13
  EXPECT_EQ(times.lastWrite.dwLowDateTime | times.lastWrite.dwHighDateTime, 0u);
}

TEST(EntryTimes, ExtendedTimestampReplacesWhatItHolds) {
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
  times = DosEntryTimes((41 << 9) | (3 << 5) | 4, (5 << 11) | (6 << 5) | 4);
  ApplyExtendedTimestamp(centralCopy, sizeof centralCopy, times);
  ExpectTime(UtcOf(times.lastWrite), 2020, 9, 13, 12, 26, 40);
  ExpectTime(LocalOf(times.lastAccess), 2021, 3, 4, 5, 6, 8);

  // Access time only: modification keeps the DOS time.
  const uint8_t accessOnly[] = {2, 0x00, 0x2F, 0x68, 0x59};
  times = DosEntryTimes((41 << 9) | (3 << 5) | 4, (5 << 11) | (6 << 5) | 4);
  ApplyExtendedTimestamp(accessOnly, sizeof accessOnly, times);
  ExpectTime(UtcOf(times.lastAccess), 2017, 7, 14, 2, 40, 0);
  ExpectTime(LocalOf(times.lastWrite), 2021, 3, 4, 5, 6, 8);
}

TEST(EntryTimes, TimesBeforeNineteenSeventyAreNegative) {
  ExpectTime(UtcOf(UnixSecondsToFileTime(-86400)), 1969, 12, 31, 0, 0, 0);
}

}  // namespace
