#include "zip/central_directory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "zip/entry_overlap.h"
#include "tests/zip/zip_writer.h"

namespace {

ArchiveBytes InMemory(const std::string& bytes) {
  ArchiveBytes file;
  file.size = bytes.size();
  file.readAt = [&bytes](uint64_t offset, void* out, size_t length) {
    if (offset > bytes.size() || length > bytes.size() - offset) return false;
    std::memcpy(out, bytes.data() + offset, length);
    return true;
  };
  return file;
}

TEST(ReadCentralDirectory, FindsEachEntrysBytes) {
  const std::string zip = CraftZip({File("a.txt", "alpha"), File("dir/b.txt", "bravo!")});
  std::vector<CentralEntry> entries;
  ASSERT_EQ(ReadCentralDirectory(InMemory(zip), entries), DirectoryStatus::kOk);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].rawName, "a.txt");
  EXPECT_EQ(entries[0].localHeaderOffset, 0u);
  EXPECT_EQ(entries[0].dataEnd, 30u + 5 + 5);
  EXPECT_EQ(entries[1].rawName, "dir/b.txt");
  EXPECT_EQ(entries[1].localHeaderOffset, 40u);
  EXPECT_EQ(entries[1].dataEnd, 40u + 30 + 9 + 6);
  EXPECT_EQ(entries[1].uncompressedSize, 6u);
  EXPECT_FALSE(EntriesOverlap(entries));
}

TEST(ReadCentralDirectory, TakesDeclaredSizesFromZip64Fields) {
  CraftedEntry big = File("big.bin", "small");
  big.declaredSize = int64_t(1) << 62;
  big.zip64Size = true;
  std::vector<CentralEntry> entries;
  const std::string zip = CraftZip({big});
  ASSERT_EQ(ReadCentralDirectory(InMemory(zip), entries), DirectoryStatus::kOk);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].uncompressedSize, uint64_t(1) << 62);
  EXPECT_EQ(entries[0].compressedSize, 5u);
}

TEST(ReadCentralDirectory, RefusesWhatTwoReadersCouldReadDifferently) {
  std::vector<CentralEntry> entries;
  EXPECT_EQ(ReadCentralDirectory(InMemory("<!DOCTYPE html><html></html>"), entries),
            DirectoryStatus::kNotZip);
  EXPECT_EQ(ReadCentralDirectory(InMemory(""), entries), DirectoryStatus::kNotZip);

  // A second end record hidden in the comment also ends the file.
  ZipWriter inner;
  const std::string innerEnd = inner.Finish();
  ZipWriter outer;
  outer.AddCentral(File("a.txt", "x"), outer.AddLocal(File("a.txt", "x")));
  EXPECT_EQ(ReadCentralDirectory(InMemory(outer.Finish(innerEnd)), entries),
            DirectoryStatus::kAmbiguous);

  // Trailing bytes after the end record.
  EXPECT_EQ(ReadCentralDirectory(InMemory(CraftZip({File("a", "x")}) + "junk"), entries),
            DirectoryStatus::kNotZip);

  // A directory that claims to start beyond itself.
  std::string broken = CraftZip({File("a", "x")});
  broken[broken.size() - 6] = 0x7F;
  EXPECT_EQ(ReadCentralDirectory(InMemory(broken), entries), DirectoryStatus::kMalformed);

  // An entry whose data would run into the directory.
  CraftedEntry liar = File("a", "x");
  std::string longer = CraftZip({liar});
  longer[18] = 100;       // local compressed size
  longer[32 + 20] = 100;  // central compressed size (the directory starts at 32)
  EXPECT_EQ(ReadCentralDirectory(InMemory(longer), entries), DirectoryStatus::kMalformed);
}

TEST(EntriesOverlap, SeesAnEntryHiddenInsideAnother) {
  // The first entry's stored data is the second entry's local header and data.
  const CraftedEntry inner = File("inner.txt", std::string(1000, 'z'));
  const CraftedEntry outerEntry = File("outer.txt", ZipWriter::LocalRecord(inner));
  ZipWriter writer;
  const uint64_t outerOffset = writer.AddLocal(outerEntry);
  writer.AddCentral(outerEntry, outerOffset);
  writer.AddCentral(inner, outerOffset + 30 + outerEntry.name.size());
  const std::string zip = writer.Finish();
  std::vector<CentralEntry> entries;
  ASSERT_EQ(ReadCentralDirectory(InMemory(zip), entries), DirectoryStatus::kOk);
  EXPECT_TRUE(EntriesOverlap(entries));
}

}  // namespace
