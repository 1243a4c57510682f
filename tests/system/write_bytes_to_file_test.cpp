#include "engine/system/write_bytes_to_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

TEST(WriteBytesToFile, WritesExactlyTheBytesGiven) {
  TempDir dir;
  const std::string bytes("0\0" "9\n", 4);
  ASSERT_TRUE(WriteBytesToFile(dir / "f", bytes.data(), 4));
  EXPECT_EQ(ReadFileBytes(dir / "f"), bytes);
}

TEST(WriteBytesToFile, TruncatesALongerFile) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "f", "an older and longer content"));
  ASSERT_TRUE(WriteBytesToFile(dir / "f", "09", 2));
  EXPECT_EQ(ReadFileBytes(dir / "f"), "09");
}

TEST(WriteBytesToFile, ZeroBytesLeaveAnEmptyFile) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "f", "old"));
  ASSERT_TRUE(WriteBytesToFile(dir / "f", "", 0));
  EXPECT_NE(GetFileAttributesA((dir / "f").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFileBytes(dir / "f"), "");
}

TEST(WriteBytesToFile, FalseWhenTheFileCannotBeOpened) {
  TempDir dir;
  EXPECT_FALSE(WriteBytesToFile(dir / "missing\\f", "09", 2));
  ASSERT_TRUE(CreateDirectoryA((dir / "folder").c_str(), nullptr));
  EXPECT_FALSE(WriteBytesToFile(dir / "folder", "09", 2));
}

// /dev/full opens like any file and refuses every byte, as a full disk does.
TEST(WriteBytesToFile, FalseWhenTheBytesCannotBeWritten) {
  const std::string full = WindowsPathOf("/dev/full");
  ASSERT_FALSE(full.empty());
  EXPECT_FALSE(WriteBytesToFile(full, "09", 2));
}
