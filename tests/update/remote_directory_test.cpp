// The directory of an archive known by the parts fetched so far.
#include "engine/update/remote_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zip/zip_writer.h"

namespace {

std::vector<CraftedEntry> Entries(int count, size_t size) {
  std::vector<CraftedEntry> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back(File("dir/file" + std::to_string(i) + ".bin", std::string(size, 'a' + i % 26)));
  }
  return entries;
}

// Reads the directory as the update does: the tail first, then what it asks for.
RemoteDirectory ReadLikeTheUpdate(const std::string& archive, int& parts) {
  HeldBytes held(archive.size());
  const uint64_t tail = std::min<uint64_t>(archive.size(), kDirectoryTailSize);
  held.Add(archive.size() - tail, archive.substr(archive.size() - tail));
  RemoteDirectory directory = ReadRemoteDirectory(held);
  for (parts = 0; directory.state == RemoteDirectory::State::kNeedMore && parts < 3; ++parts) {
    EXPECT_LT(directory.needFirst, directory.needEnd);
    EXPECT_LE(directory.needEnd, archive.size());
    held.Add(directory.needFirst,
             archive.substr(directory.needFirst, directory.needEnd - directory.needFirst));
    directory = ReadRemoteDirectory(held);
  }
  return directory;
}

TEST(RemoteDirectory, ReadFromTheTailOrWithOneMorePart) {
  const struct {
    const char* label;
    std::string archive;
    int parts;  // requests after the tail
    size_t entries;
  } cases[] = {
      {"small archive, all in the tail", CraftZip(Entries(3, 100)), 0, 3},
      {"directory inside the tail of a large archive", CraftZip(Entries(4, 200000)), 0, 4},
      // Some 2,000 entries: the directory alone is larger than the tail.
      {"directory larger than the tail", CraftZip(Entries(2000, 10)), 1, 2000},
      {"a long comment pushes the directory out", ZipWriter().Finish(std::string(60000, 'c')), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int parts = 0;
    const RemoteDirectory directory = ReadLikeTheUpdate(c.archive, parts);
    ASSERT_EQ(directory.state, RemoteDirectory::State::kRead);
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(directory.entries.size(), c.entries);
    // Local headers are not read: their data fields wait for the fetch.
    for (const CentralEntry& e : directory.entries) EXPECT_EQ(e.dataStart, 0u);
  }
}

TEST(RemoteDirectory, RefusesWhatTheDownloadedArchiveWouldNotPass) {
  std::string overlapping = CraftZip(Entries(2, 1000));
  // The second entry's local header offset moved into the first entry's data.
  const size_t central = overlapping.rfind(std::string("PK\x01\x02", 4));
  overlapping[central + 42] = 10;
  overlapping[central + 43] = 0;
  overlapping[central + 44] = 0;
  overlapping[central + 45] = 0;
  std::string pastTheEnd = CraftZip(Entries(1, 10));
  // The directory said to start far beyond the end record.
  pastTheEnd[pastTheEnd.size() - 6] = '\x7f';
  const struct {
    const char* label;
    std::string archive;
  } cases[] = {
      {"not an archive", std::string(5000, 'x')},
      {"entries that overlap", overlapping},
      {"a directory past its end record", pastTheEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int parts = 0;
    EXPECT_EQ(ReadLikeTheUpdate(c.archive, parts).state, RemoteDirectory::State::kRefused);
  }
}

TEST(HeldBytes, PartsThatTouchOrOverlapReadAsOne) {
  HeldBytes held(100);
  held.Add(50, std::string(50, 'b'));
  held.Add(10, std::string(40, 'a'));
  held.Add(40, std::string(15, 'c'));
  EXPECT_TRUE(held.Holds(10, 100));
  EXPECT_FALSE(held.Holds(9, 11));
  EXPECT_EQ(held.HeldUpTo(100), 10u);
  EXPECT_EQ(held.HeldUpTo(60), 10u);
  EXPECT_EQ(held.HeldUpTo(10), 10u);  // the byte before is not held
  EXPECT_EQ(held.HeldUpTo(0), 0u);
  const ArchiveBytes bytes = held.View();
  std::string out(30, '\0');
  ASSERT_TRUE(bytes.readAt(35, &out[0], out.size()));
  EXPECT_EQ(out, std::string(5, 'a') + std::string(15, 'c') + std::string(10, 'b'));
  EXPECT_FALSE(bytes.readAt(0, &out[0], 20));
  EXPECT_EQ(held.missingFirst(), 0u);
  EXPECT_EQ(held.missingEnd(), 20u);
  EXPECT_FALSE(bytes.readAt(95, &out[0], 10));  // past the end
}

}  // namespace
