#include "engine/switch/carry_over.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/links.h"
#include "tests/support/temp_dir.h"

namespace {

enum Kind { kFile, kFolder };
enum Fate { kLeftBehind, kMoved, kRecreated, kInNewAlready };

struct Entry {
  const char* path;  // relative to the product folder; parents come first
  Kind kind;
  DWORD attributes;  // set after the whole tree is built
  Fate fate;
};

// An earlier installation with user files among the product's own. The new
// installation brings its own hw.db and a folder "sub".
const Entry kInstallation[] = {
    {"set.ini", kFile, 0, kMoved},
    {"hw.db", kFile, 0, kInNewAlready},
    {"update.zip", kFile, 0, kMoved},
    {"a.dll", kFile, 0, kLeftBehind},
    {".lifile", kFile, 0, kLeftBehind},
    {"update.zip.old", kFile, 0, kLeftBehind},
    {"hidden.dll", kFile, FILE_ATTRIBUTE_HIDDEN, kLeftBehind},
    {"readonly.dll", kFile, FILE_ATTRIBUTE_READONLY, kMoved},
    {"system.dll", kFile, FILE_ATTRIBUTE_SYSTEM, kMoved},
    {"sub", kFolder, 0, kInNewAlready},
    {"sub\\b.dll", kFile, 0, kLeftBehind},
    {"sub\\set.ini", kFile, 0, kMoved},
    {"other", kFolder, 0, kRecreated},
    {"other\\Set.ini", kFile, 0, kLeftBehind},
    {"other\\HW.DB", kFile, 0, kLeftBehind},
    {"data", kFolder, 0, kRecreated},
    {"data\\hw.db", kFolder, 0, kMoved},  // a folder of a preserved name goes whole
    {"data\\hw.db\\inner.dll", kFile, 0, kLeftBehind},
    {"sysdir", kFolder, FILE_ATTRIBUTE_SYSTEM, kMoved},
    {"sysdir\\inner.dll", kFile, 0, kLeftBehind},
    {"deep", kFolder, 0, kRecreated},
    {"deep\\er", kFolder, 0, kRecreated},
    {"deep\\er\\est", kFolder, 0, kRecreated},
    {"deep\\er\\est\\c.dll", kFile, 0, kLeftBehind},
    {"deep\\er\\est\\update.zip", kFile, 0, kMoved},
    {"empty", kFolder, 0, kRecreated},
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST(PlanCarryOver, KeepsPreservedNamesAndMarkedEntriesAndRecreatesFolders) {
  TempDir earlier, fresh;
  for (const Entry& e : kInstallation) {
    const std::string path = earlier / e.path;
    if (e.kind == kFolder) {
      ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << e.path;
    } else {
      ASSERT_TRUE(WriteFileBytes(path, e.path)) << e.path;
    }
  }
  for (const Entry& e : kInstallation) {
    if (!e.attributes) continue;
    ASSERT_TRUE(SetFileAttributesA((earlier / e.path).c_str(), e.attributes)) << e.path;
    ASSERT_TRUE(GetFileAttributesA((earlier / e.path).c_str()) & e.attributes) << e.path;
  }
  ASSERT_TRUE(WriteFileBytes(fresh / "hw.db", "the new installation's own"));
  ASSERT_TRUE(CreateDirectoryA((fresh / "sub").c_str(), nullptr));

  const CarryOverPlan plan = PlanCarryOver(earlier.path(), fresh.path());

  std::vector<std::string> moved, recreated;
  for (const Entry& e : kInstallation) {
    if (e.fate == kMoved) moved.push_back(e.path);
    if (e.fate == kRecreated) recreated.push_back(e.path);
  }
  EXPECT_EQ(Sorted(plan.entries), Sorted(moved));
  EXPECT_EQ(Sorted(plan.folders), Sorted(recreated));
  // Parents come before what lies in them.
  for (size_t i = 0; i < plan.folders.size(); ++i) {
    const size_t slash = plan.folders[i].rfind('\\');
    if (slash == std::string::npos) continue;
    const std::string parent = plan.folders[i].substr(0, slash);
    const auto at = std::find(plan.folders.begin(), plan.folders.end(), parent);
    ASSERT_NE(at, plan.folders.end()) << plan.folders[i];
    EXPECT_LT(at - plan.folders.begin(), static_cast<long>(i)) << plan.folders[i];
  }
}

TEST(PlanCarryOver, MissingEarlierFolderCarriesNothing) {
  TempDir dir;
  const CarryOverPlan plan = PlanCarryOver(dir / "missing", dir.path());
  EXPECT_TRUE(plan.entries.empty());
  EXPECT_TRUE(plan.folders.empty());
}

// A linked folder inside the product folder leads elsewhere: it is carried
// as a link, and nothing in it is looked at.
TEST(PlanCarryOver, CarriesAFolderLinkWithoutEnteringIt) {
  TempDir product, fresh, outside;
  ASSERT_TRUE(WriteFileBytes(outside / "set.ini", "outside"));
  ASSERT_TRUE(MakeSymbolicLink(product / "linked", outside.path(), true));
  ASSERT_EQ(ReadFileBytes(product / "linked\\set.ini"), "outside");

  const CarryOverPlan plan = PlanCarryOver(product.path(), fresh.path());

  EXPECT_EQ(plan.entries, (std::vector<std::string>{"linked"}));
  EXPECT_TRUE(plan.folders.empty());
}
