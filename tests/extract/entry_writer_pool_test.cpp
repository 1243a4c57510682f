#include "engine/extract/entry_writer_pool.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

constexpr size_t kBudget = 1u << 20;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A file job whose data the test hands over piece by piece.
std::shared_ptr<EntryFileJob> Job(int index, const std::string& path) {
  auto job = std::make_shared<EntryFileJob>();
  job->file.index = index;
  job->file.path = Wide(path);
  return job;
}

void Give(EntryData& data, MemoryBudget& budget, const std::string& bytes, bool intact) {
  DataPiece piece(budget, bytes.size());
  std::copy(bytes.begin(), bytes.end(), piece.data());
  data.Push(std::move(piece));
  data.End(intact);
}

// Two writers; entry 0 is still arriving when entry 1 is written, and then
// turns out damaged: entry 1's new file is one to take back, and entry 2,
// which would replace an existing file, is never put in place.
TEST(EntryWriterPool, WorkAfterAFailureIsKnownAndWithdrawn) {
  TempDir temp;
  ASSERT_TRUE(WriteFileBytes(temp / "existing.txt", "old"));
  MemoryBudget budget(kBudget);
  LinkCheck links;
  EntryWriterPool pool(2, 3, links, [](int) { return true; });
  auto slow = Job(0, temp / "slow.txt");
  auto early = Job(1, temp / "early.txt");
  auto replacing = Job(2, temp / "existing.txt");
  pool.Submit(slow);
  pool.Submit(early);
  pool.Submit(replacing);
  Give(early->data, budget, "written early", true);
  Give(replacing->data, budget, "new", true);
  // Entry 1 is written while entry 0 is still waiting for its data.
  for (int i = 0; i < 200 && !pool.IsDone(1); ++i) Sleep(10);
  ASSERT_TRUE(pool.IsDone(1));
  EXPECT_EQ(pool.FinishedBefore(), 0);
  EXPECT_FALSE(pool.Stopped());
  Give(slow->data, budget, "damaged", false);
  pool.WaitIdle();
  EXPECT_EQ(pool.FirstStoppingFailure(), 0);
  EXPECT_EQ(pool.FinishedBefore(), 3);
  EXPECT_FALSE(pool.IsDone(2));
  EXPECT_EQ(ReadFileBytes(temp / "existing.txt"), "old");
  EXPECT_EQ(GetFileAttributesA((temp / "slow.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::vector<std::wstring> takeBack = pool.NewFilesAfter(0);
  ASSERT_EQ(takeBack.size(), 1u);
  EXPECT_TRUE(takeBack[0] == Wide(temp / "early.txt"));
  EXPECT_TRUE(pool.NewFilesAfter(1).empty());
}

// A failure that does not end the run leaves later replacements alone.
TEST(EntryWriterPool, FailureThatDoesNotStopTheRunIsPassedOver) {
  TempDir temp;
  ASSERT_TRUE(WriteFileBytes(temp / "existing.txt", "old"));
  MemoryBudget budget(kBudget);
  LinkCheck links;
  EntryWriterPool pool(2, 2, links, [](int index) { return index != 0; });
  auto damaged = Job(0, temp / "damaged.txt");
  auto replacing = Job(1, temp / "existing.txt");
  pool.Submit(damaged);
  pool.Submit(replacing);
  Give(replacing->data, budget, "new", true);
  Give(damaged->data, budget, "damaged", false);
  pool.WaitIdle();
  EXPECT_FALSE(pool.Stopped());
  EXPECT_TRUE(pool.IsDone(1));
  EXPECT_EQ(ReadFileBytes(temp / "existing.txt"), "new");
}

}  // namespace
