#include "engine/switch/installation_switch.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/identity/product_identity.h"
#include "engine/switch/staging_area.h"
#include "engine/switch/switch_journal.h"
#include "engine/installation_recovery.h"
#include "tests/support/temp_dir.h"
#include "win/unique_handle.h"

namespace {

// How long the holder keeps the product folder before it lets go.
constexpr DWORD kHeldMs = 1000;

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(StagingArea, LiesBesideTheProductFolderWithShorterPaths) {
  const std::string product = "C:\\Program Files (x86)\\Corvanta Chatrion Transfer";
  const StagingArea area = StagingAreaOf(product);
  EXPECT_EQ(area.root.substr(0, area.root.rfind('\\')), "C:\\Program Files (x86)");
  EXPECT_LT(area.newTree.size(), product.size());
  EXPECT_EQ(area.newTree.compare(0, area.root.size() + 1, area.root + "\\"), 0);
}

class SwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryA(product.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(product + "\\app.exe", "old program"));
    ASSERT_TRUE(WriteFileBytes(product + "\\set.ini", "user settings"));
    ASSERT_TRUE(CreateDirectoryA(area.root.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(area.newTree.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(area.newTree + "\\app.exe", "new program"));
  }

  TempDir base;
  const std::string product = ProductFolderOf(base.path());
  const StagingArea area = StagingAreaOf(product);
  SwitchJournal journal;
  DWORD lastError = ERROR_SUCCESS;
};

TEST_F(SwitchTest, ExchangesTheFoldersAndCarriesUserFiles) {
  ASSERT_EQ(SwitchToNewTree(product, area, journal, nullptr, nullptr, nullptr, lastError),
            SwitchResult::kSwitched);
  EXPECT_EQ(ReadFileBytes(product + "\\app.exe"), "new program");
  EXPECT_EQ(ReadFileBytes(product + "\\set.ini"), "user settings");
  EXPECT_EQ(ReadFileBytes(area.oldTree + "\\app.exe"), "old program");
  SwitchJournal recorded;
  ASSERT_TRUE(ReadSwitchJournal(area.journal, recorded));
  EXPECT_EQ(recorded.state, SwitchState::kSwitched);
  EXPECT_EQ(recorded.carried, (std::vector<std::string>{"set.ini"}));
}

// A rename refused for good (the name the earlier installation moves to is
// taken) is undone at once, without waiting: the user file carried before
// it goes back and the earlier installation stays whole.
TEST_F(SwitchTest, FinalRefusalIsUndoneWithoutWaiting) {
  ASSERT_TRUE(CreateDirectoryA(area.oldTree.c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(area.oldTree + "\\taken", "x"));
  int refusals = 0;

  EXPECT_EQ(SwitchToNewTree(product, area, journal, nullptr, nullptr,
                            [&](const InUseAttempt&) { ++refusals; }, lastError),
            SwitchResult::kUndone);
  EXPECT_FALSE(IsInUseRefusal(lastError)) << lastError;
  EXPECT_EQ(refusals, 0);
  EXPECT_EQ(ReadFileBytes(product + "\\app.exe"), "old program");
  EXPECT_EQ(ReadFileBytes(product + "\\set.ini"), "user settings");
  EXPECT_EQ(ReadFileBytes(area.newTree + "\\app.exe"), "new program");
  EXPECT_FALSE(Exists(area.newTree + "\\set.ini"));
}

// Windows refuses to rename a folder that someone holds open without
// delete sharing (and, unlike Wine, one with any file in it open). Each
// refusal is undone, so the earlier installation is whole between the
// attempts; the switch goes through once the holder lets go, and a stop
// request during the wait leaves the earlier installation.
win::UniqueHandle HoldWithoutDeleteSharing(const std::string& folder) {
  return win::UniqueHandle(CreateFileA(folder.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

TEST_F(SwitchTest, RefusalWhileHeldIsRetriedUntilTheHolderLetsGo) {
  win::UniqueHandle held = HoldWithoutDeleteSharing(product);
  ASSERT_TRUE(held.valid());
  std::vector<DWORD> refusals;
  bool wholeBetweenAttempts = true;
  const InUseListener listener = [&](const InUseAttempt& attempt) {
    refusals.push_back(attempt.error);
    wholeBetweenAttempts = wholeBetweenAttempts &&
                           ReadFileBytes(product + "\\set.ini") == "user settings" &&
                           !Exists(area.newTree + "\\set.ini");
    if (attempt.elapsedMs >= kHeldMs) held.reset();
  };

  ASSERT_EQ(SwitchToNewTree(product, area, journal, nullptr, nullptr, listener, lastError),
            SwitchResult::kSwitched);
  EXPECT_GE(refusals.size(), 3u);
  for (DWORD error : refusals) EXPECT_TRUE(IsInUseRefusal(error)) << error;
  EXPECT_TRUE(wholeBetweenAttempts);
  EXPECT_EQ(ReadFileBytes(product + "\\app.exe"), "new program");
  EXPECT_EQ(ReadFileBytes(product + "\\set.ini"), "user settings");
}

TEST_F(SwitchTest, StopDuringTheWaitLeavesTheEarlierInstallation) {
  win::UniqueHandle held = HoldWithoutDeleteSharing(product);
  ASSERT_TRUE(held.valid());
  win::CancelSignal stop;
  int refusals = 0;
  const InUseListener listener = [&](const InUseAttempt&) {
    if (++refusals == 2) stop.Raise();
  };

  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(SwitchToNewTree(product, area, journal, nullptr, &stop, listener, lastError),
            SwitchResult::kStopped);
  EXPECT_LT(GetTickCount64() - start, 2000u);
  EXPECT_EQ(refusals, 2);
  EXPECT_EQ(ReadFileBytes(product + "\\app.exe"), "old program");
  EXPECT_EQ(ReadFileBytes(product + "\\set.ini"), "user settings");
  EXPECT_EQ(ReadFileBytes(area.newTree + "\\app.exe"), "new program");
  EXPECT_FALSE(Exists(area.newTree + "\\set.ini"));
}

// Names in a journal are acted on only when they are plain names inside
// the folders the installer owns.
TEST_F(SwitchTest, RecoveryIgnoresAJournalThatNamesThingsElsewhere) {
  TempDir outside;
  ASSERT_TRUE(WriteFileBytes(outside / "victim.zip", "precious"));
  ASSERT_TRUE(WriteFileBytes(area.newTree + "\\set.ini", "planted"));
  SwitchJournal planted;
  planted.state = SwitchState::kSwitching;
  planted.archivePath = outside / "victim.zip";
  planted.carried = {"..\\..\\set.ini", "set.ini"};
  DeleteFileA((product + "\\set.ini").c_str());
  ASSERT_TRUE(WriteSwitchJournal(area.journal, planted));

  EXPECT_EQ(RecoverInterruptedInstallation(base.path()), RecoveryResult::kUndone);

  EXPECT_EQ(ReadFileBytes(outside / "victim.zip"), "precious");
  EXPECT_FALSE(Exists(product + "\\set.ini"));
  EXPECT_EQ(ReadFileBytes(product + "\\app.exe"), "old program");
  EXPECT_FALSE(Exists(area.root));
}

}  // namespace
