#include "engine/run_log.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(RunLog, OneUtf8LinePerStepReadableWhileItIsOpen) {
  TempDir dir;
  RunLog log;
  ASSERT_TRUE(log.Open(dir / "setup.log"));
  log.Write("download", "failed", "https://h/a.zip, HTTP 404\r\nsecond line");
  // A name in the ANSI code page comes out as UTF-8 ("é" is 0xE9 in 1252).
  log.Write("folder probe", "accepted", "C:\\Caf\xE9");
  // Read while the log is still open: every line is already in the file.
  const std::string text = ReadFileBytes(dir / "setup.log");
  EXPECT_TRUE(std::regex_search(text, std::regex(
      "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]{12}  download  failed  https://h/a.zip, HTTP 404  "
      "second line\r\n")))
      << text;
  if (GetACP() == 1252) {
    EXPECT_NE(text.find("folder probe  accepted  C:\\Caf\xC3\xA9\r\n"), std::string::npos)
        << text;
  }
}

TEST(RunLog, ALogThatCannotBeWrittenIsSkipped) {
  TempDir dir;
  RunLog log;
  EXPECT_FALSE(log.Open(dir / "missing-folder\\setup.log"));
  log.Write("step", "outcome", "detail");  // nothing happens, nothing fails
  EXPECT_FALSE(log.IsOpen());
}

TEST(RunLog, DefaultNameAndAddressesWithoutSecrets) {
  SYSTEMTIME t = {};
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = 4;
  t.wHour = 5;
  t.wMinute = 6;
  t.wSecond = 7;
  EXPECT_EQ(DefaultLogPath("C:\\Temp\\", t), "C:\\Temp\\CorvantaTransferSetup_20260304_050607.log");
  EXPECT_EQ(LoggableAddress("https://dl/a.zip?token=secret"), "https://dl/a.zip");
  EXPECT_EQ(LoggableAddress("https://dl/a.zip#k"), "https://dl/a.zip");
  EXPECT_EQ(LoggableAddress("https://dl/a.zip"), "https://dl/a.zip");
}

}  // namespace
