#include "engine/switch/tree_removal.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "win/unique_handle.h"

namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A switched-out installation with a file that another program (a scanner)
// holds without delete sharing.
class HeldTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryA(tree.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((tree + "\\sub").c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(tree + "\\a.txt", "a"));
    ASSERT_TRUE(WriteFileBytes(held, "held"));
    holder.reset(CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.valid());
  }

  TempDir base;
  const std::string tree = base / "old";
  const std::string held = tree + "\\sub\\scanned.exe";
  win::UniqueHandle holder;
};

TEST_F(HeldTreeTest, RemovedOnceTheHolderLetsGo) {
  int refusals = 0;
  EXPECT_TRUE(RemoveInstallerTree(tree, nullptr, [&](const InUseAttempt& attempt) {
    EXPECT_TRUE(IsInUseRefusal(attempt.error)) << attempt.error;
    if (++refusals == 3) holder.reset();
  }));
  EXPECT_EQ(refusals, 3);
  EXPECT_FALSE(Exists(tree));
}

// A stop request ends the wait at once; what is held stays for later, the
// rest is gone.
TEST_F(HeldTreeTest, StopLeavesTheHeldEntriesForLater) {
  win::CancelSignal stop;
  int refusals = 0;
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(RemoveInstallerTree(tree, &stop, [&](const InUseAttempt&) {
    ++refusals;
    stop.Raise();
  }));
  EXPECT_LT(GetTickCount64() - start, 2000u);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(ReadFileBytes(held), "held");
  EXPECT_FALSE(Exists(tree + "\\a.txt"));
}

}  // namespace
