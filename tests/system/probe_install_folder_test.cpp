#include "engine/system/probe_install_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

const char kProductFolderName[] = "Corvanta Chatrion Transfer";

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(ProbeInstallFolder, MissingBaseFolderIsRefusedAndNothingIsCreated) {
  TempDir dir;
  EXPECT_FALSE(ProbeInstallFolder(dir / "missing"));
  EXPECT_FALSE(Exists(dir / "missing"));
}

TEST(ProbeInstallFolder, CreatesTheProductFolderWithTheMarker) {
  TempDir dir;
  ASSERT_TRUE(ProbeInstallFolder(dir.path()));
  const std::string product = dir / kProductFolderName;
  EXPECT_TRUE(GetFileAttributesA(product.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(ReadFileBytes(product + "\\.lifile"), "09");
}

TEST(ProbeInstallFolder, ExistingProductFolderGetsAFreshMarkerAndKeepsItsFiles) {
  TempDir dir;
  const std::string product = dir / kProductFolderName;
  ASSERT_TRUE(CreateDirectoryA(product.c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(product + "\\.lifile", "an older marker"));
  ASSERT_TRUE(WriteFileBytes(product + "\\set.ini", "user settings"));
  ASSERT_TRUE(ProbeInstallFolder(dir.path()));
  EXPECT_EQ(ReadFileBytes(product + "\\.lifile"), "09");
  EXPECT_EQ(ReadFileBytes(product + "\\set.ini"), "user settings");
}

// A drive root as the folder dialog gives it ends in a backslash; the doubled
// separator that follows is accepted by the file system.
TEST(ProbeInstallFolder, BaseFolderEndingInABackslash) {
  TempDir dir;
  ASSERT_TRUE(ProbeInstallFolder(dir.path() + "\\"));
  EXPECT_EQ(ReadFileBytes(dir / kProductFolderName + "\\.lifile"), "09");
}

TEST(ProbeInstallFolder, BaseFolderThatIsAFileIsRefused) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "base", "not a folder"));
  EXPECT_FALSE(ProbeInstallFolder(dir / "base"));
  EXPECT_EQ(ReadFileBytes(dir / "base"), "not a folder");
}

// /proc exists and takes no new folders, not even from root.
TEST(ProbeInstallFolder, UnwritableBaseFolderIsRefused) {
  const std::string proc = WindowsPathOf("/proc");
  ASSERT_TRUE(Exists(proc));
  EXPECT_FALSE(ProbeInstallFolder(proc));
  EXPECT_FALSE(Exists(proc + "\\" + kProductFolderName));
}

TEST(ProbeInstallFolder, MarkerThatCannotBeWrittenIsRefused) {
  TempDir dir;
  const std::string product = dir / kProductFolderName;
  ASSERT_TRUE(CreateDirectoryA(product.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((product + "\\.lifile").c_str(), nullptr));
  EXPECT_FALSE(ProbeInstallFolder(dir.path()));
}
