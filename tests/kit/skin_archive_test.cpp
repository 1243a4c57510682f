#include "kit/drawing/skin_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/zip/zip_writer.h"

namespace {

struct ReadCase {
  const char* title;
  CraftedEntry entry;
  std::string asked;
  bool found;
};

CraftedEntry Entry(const std::string& name, const std::string& data) { return File(name, data); }

CraftedEntry Deflated(CraftedEntry e) {
  e.deflated = true;
  return e;
}

CraftedEntry WithWrongCrc(CraftedEntry e) {
  e.wrongCrc = true;
  return e;
}

CraftedEntry Encrypted(CraftedEntry e) {
  e.flags = 1;
  return e;
}

CraftedEntry Declaring(CraftedEntry e, int64_t size, bool zip64 = false) {
  e.declaredSize = size;
  e.zip64Size = zip64;
  return e;
}

TEST(SkinArchive, ReadsAnEntryByNameOnlyWhenItIsIntact) {
  const std::vector<ReadCase> cases = {
      {"exact name", Entry("install.xml", "<Window/>"), "install.xml", true},
      {"name in another case", Entry("Install.XML", "<Window/>"), "install.xml", true},
      {"empty entry", Entry("empty.xml", ""), "empty.xml", true},
      {"deflated entry", Deflated(Entry("install.xml", std::string(5000, 'w'))), "install.xml",
       true},
      {"deflated, checksum differs", WithWrongCrc(Deflated(Entry("a.png", "PNG"))), "a.png",
       false},
      {"missing name", Entry("install.xml", "<Window/>"), "eula.xml", false},
      {"longer name", Entry("install.xml", "<Window/>"), "install.xml2", false},
      {"checksum differs", WithWrongCrc(Entry("install.xml", "<Window/>")), "install.xml", false},
      {"encrypted", Encrypted(Entry("install.xml", "<Window/>")), "install.xml", false},
      {"shorter than declared", Declaring(Entry("install.xml", "<Window/>"), 100), "install.xml",
       false},
      // More than memory could ever hold: refused, not allocated.
      {"declared size beyond any skin", Declaring(Entry("big.png", "x"), int64_t{1} << 60, true),
       "big.png", false},
  };
  for (const ReadCase& c : cases) {
    const std::string zip = CraftZip({c.entry});
    kit::SkinArchive archive;
    ASSERT_TRUE(archive.Open(zip.data(), zip.size())) << c.title;
    std::string bytes = "left over";
    EXPECT_EQ(archive.Read(c.asked, &bytes), c.found) << c.title;
    EXPECT_EQ(bytes, c.found ? c.entry.data : "") << c.title;
  }
}

TEST(SkinArchive, RefusesBytesThatAreNoArchiveAndForgetsTheLastOne) {
  const std::string zip = CraftZip({File("a.xml", "A")});
  kit::SkinArchive archive;
  ASSERT_TRUE(archive.Open(zip.data(), zip.size()));
  const unsigned opened = archive.generation();

  const std::string garbage = "these bytes are not a ZIP archive";
  EXPECT_FALSE(archive.Open(garbage.data(), garbage.size()));
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_NE(archive.generation(), opened);
  std::string bytes;
  EXPECT_FALSE(archive.Read("a.xml", &bytes));

  EXPECT_FALSE(archive.Open(zip.data(), 0));
  EXPECT_FALSE(archive.Open(nullptr, zip.size()));
  // Cut inside the directory: the end record no longer ends the bytes.
  EXPECT_FALSE(archive.Open(zip.data(), zip.size() - 1));
}

TEST(SkinArchive, KeepsItsOwnCopyOfTheBytes) {
  std::string zip = CraftZip({File("a.xml", "A"), File("b.xml", "BB")});
  kit::SkinArchive archive;
  ASSERT_TRUE(archive.Open(zip.data(), zip.size()));
  std::fill(zip.begin(), zip.end(), '\0');
  std::string bytes;
  ASSERT_TRUE(archive.Read("b.xml", &bytes));
  EXPECT_EQ(bytes, "BB");
}

}  // namespace
