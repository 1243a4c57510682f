#include "engine/system/process_name_match.h"

#include <gtest/gtest.h>

TEST(ReducedProcessName, LastComponentWithOnlyAsciiLettersLowered) {
  struct Case {
    const char* name;
    const char* reduced;
  } cases[] = {
      {"adb.exe", "adb.exe"},
      {"ADB.EXE", "adb.exe"},
      {"C:\\Tools\\Platform\\Adb.Exe", "adb.exe"},
      {"Tools\\", ""},
      {"", ""},
      // Bytes of the ANSI code page (here 0xC4, 0xC9) are not case-folded.
      {"\xC4" "DB\xC9.EXE", "\xC4" "db\xC9.exe"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReducedProcessName(c.name), c.reduced) << c.name;
}

TEST(ProcessNameMatches, TargetAnywhereInsideTheReducedName) {
  struct Case {
    const char* exeFile;
    bool matches;
  } cases[] = {
      {"adb.exe", true},        {"ADB.EXE", true},     {"myadb.exe", true},
      {"adb.exe.bak", true},    {"C:\\x\\Adb.exe", true},
      {"adb.ex.exe", false},    {"bad.exe", false},    {"adb", false},
      {"adb.exe\\other.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessNameMatches(c.exeFile, "adb.exe"), c.matches) << c.exeFile;
}
