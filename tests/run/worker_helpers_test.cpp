#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <string>

#include "engine/file_size.h"
#include "engine/random_name.h"
#include "tests/support/temp_dir.h"

TEST(MakeRandomName, TwelveCharactersFromTheAlphabet) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string name = MakeRandomName(12);
  ASSERT_EQ(name.size(), 12u);
  for (char c : name) EXPECT_NE(alphabet.find(c), std::string::npos) << c;
  EXPECT_EQ(MakeRandomName(0), "");
}

TEST(MakeRandomName, SameSecondSameName) {
  // Retry across a second boundary so the two calls share one second.
  for (int i = 0; i < 3; ++i) {
    const time_t before = std::time(nullptr);
    const std::string a = MakeRandomName(12);
    const std::string b = MakeRandomName(12);
    if (std::time(nullptr) != before) continue;
    EXPECT_EQ(a, b);
    return;
  }
  FAIL() << "could not make two names within one second";
}

TEST(MakeRandomName, DifferentSecondsGiveDifferentNames) {
  const std::string a = MakeRandomName(12);
  Sleep(1100);
  EXPECT_NE(a, MakeRandomName(12));
}

TEST(FileSizeOf, SizeOrZero) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "f.bin", std::string(12345, 'x')));
  EXPECT_EQ(FileSizeOf(dir / "f.bin"), 12345u);
  ASSERT_TRUE(WriteFileBytes(dir / "empty.bin", ""));
  EXPECT_EQ(FileSizeOf(dir / "empty.bin"), 0u);
  EXPECT_EQ(FileSizeOf(dir / "missing.bin"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}
