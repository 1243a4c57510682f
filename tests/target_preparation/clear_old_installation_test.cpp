/*
 * Builds a small installation tree from one table, runs ClearOldInstallation on it and compares
 * what is left with the table's last column. The table is walked three times, to create the
 * entries, to mark them and to check them, so a further case needs just one more row. The other
 * tests cover the spelling of the folder path, a folder that does not exist and a link that leads
 * out of the folder.
 */
#include "engine/clear_old_installation.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/links.h"
#include "tests/support/temp_dir.h"

namespace {

enum Kind { kFile, kFolder };

struct Entry {
  const char* path;  // relative to the product folder; parents come first
  Kind kind;
  DWORD attributes;  // set after the whole tree is built
  // Whether the path must still exist after the call. Folders stay even when files in them go, as
  // "sub" does while "sub\b.dll" is deleted.
  bool remains;
};

// An earlier installation with user files among the product's own.
const Entry kInstallation[] = {
    {"set.ini", kFile, 0, true},
    {"hw.db", kFile, 0, true},
    {"update.zip", kFile, 0, true},
    {"a.dll", kFile, 0, false},
    {".lifile", kFile, 0, false},
    {"update.zip.old", kFile, 0, false},
    {"hidden.dll", kFile, FILE_ATTRIBUTE_HIDDEN, false},
    {"readonly.dll", kFile, FILE_ATTRIBUTE_READONLY, true},
    {"system.dll", kFile, FILE_ATTRIBUTE_SYSTEM, true},
    {"sub", kFolder, 0, true},
    {"sub\\b.dll", kFile, 0, false},
    {"sub\\set.ini", kFile, 0, true},
    {"other", kFolder, 0, true},
    {"other\\Set.ini", kFile, 0, false},
    {"other\\HW.DB", kFile, 0, false},
    {"data", kFolder, 0, true},
    {"data\\hw.db", kFolder, 0, true},
    {"data\\hw.db\\inner.dll", kFile, 0, true},
    {"sysdir", kFolder, FILE_ATTRIBUTE_SYSTEM, true},
    {"sysdir\\inner.dll", kFile, 0, true},
    {"deep", kFolder, 0, true},
    {"deep\\er", kFolder, 0, true},
    {"deep\\er\\est", kFolder, 0, true},
    {"deep\\er\\est\\c.dll", kFile, 0, false},
    {"deep\\er\\est\\update.zip", kFile, 0, true},
    {"empty", kFolder, 0, true},
};

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(ClearOldInstallation, DeletesFilesAndSparesPreservedNamesAndMarkedEntries) {
  TempDir dir;
  for (const Entry& e : kInstallation) {
    const std::string path = dir / e.path;
    if (e.kind == kFolder) {
      ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << e.path;
    } else {
      // The content is the entry's own relative path, so a surviving file can be told from any
      // other, as the last check of this test does.
      ASSERT_TRUE(WriteFileBytes(path, e.path)) << e.path;
    }
  }
  for (const Entry& e : kInstallation) {
    if (!e.attributes) continue;
    ASSERT_TRUE(SetFileAttributesA((dir / e.path).c_str(), e.attributes)) << e.path;
    // Reads the attribute back: if the file system dropped it, the row would be tested as an
    // unmarked file and its expectation would not fit.
    ASSERT_TRUE(GetFileAttributesA((dir / e.path).c_str()) & e.attributes) << e.path;
  }

  ClearOldInstallation(dir.path());

  // EXPECT rather than ASSERT, so one run names every row that differs.
  for (const Entry& e : kInstallation) EXPECT_EQ(Exists(dir / e.path), e.remains) << e.path;
  EXPECT_EQ(ReadFileBytes(dir / "sub\\set.ini"), "sub\\set.ini");
}

TEST(ClearOldInstallation, FolderGivenWithOrWithoutTrailingBackslash) {
  for (const char* suffix : {"", "\\"}) {
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir / "a.dll", "x"));
    ClearOldInstallation(dir.path() + suffix);
    EXPECT_FALSE(Exists(dir / "a.dll")) << "suffix '" << suffix << "'";
  }
}

TEST(ClearOldInstallation, MissingFolderIsLeftAlone) {
  TempDir dir;
  ClearOldInstallation(dir / "missing");
  EXPECT_FALSE(Exists(dir / "missing"));
}

// A linked folder inside the product folder leads elsewhere; nothing there
// is touched.
TEST(ClearOldInstallation, DoesNotFollowAFolderLinkOutOfTheFolder) {
  TempDir product, outside;
  ASSERT_TRUE(WriteFileBytes(outside / "victim.dll", "outside"));
  ASSERT_TRUE(MakeSymbolicLink(product / "linked", outside.path(), true));
  // The link works: through it the outside file is reachable.
  ASSERT_EQ(ReadFileBytes(product / "linked\\victim.dll"), "outside");

  ClearOldInstallation(product.path());

  EXPECT_EQ(ReadFileBytes(outside / "victim.dll"), "outside");
  // The link itself stays too, not only what it points to.
  EXPECT_TRUE(Exists(product / "linked"));
}
