#include "engine/identity/product_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/build_settings.h"
#include "tests/support/temp_dir.h"

TEST(ProductIdentity, FixedValues) {
  EXPECT_EQ(ProductIdentity.displayName, "Corvanta Chatrion Transfer");
  EXPECT_EQ(ProductIdentity.publisher, "Corvanta Technology Co., Ltd");
  EXPECT_EQ(ProductIdentity.version, "0.0.1");
  EXPECT_EQ(ProductIdentity.webSite,
            std::string("https://") + corvanta::settings::kPublisherSiteHost);
  EXPECT_EQ(std::string(DefaultBaseFolder), "C:\\Program Files (x86)");
  EXPECT_EQ(FallbackArchiveAddress, std::string("https://") + corvanta::settings::kDownloadHost +
                                        "/products/corvanta-chatrion-transfer.zip");
}

TEST(ProductIdentity, DerivedNamesJoinWithOneBackslashAndNormaliseNothing) {
  struct Case {
    const char* base;
    const char* productFolder;
  } cases[] = {
      {"C:\\Program Files (x86)", "C:\\Program Files (x86)\\Corvanta Chatrion Transfer"},
      {"D:\\Apps", "D:\\Apps\\Corvanta Chatrion Transfer"},
      {"D:\\", "D:\\\\Corvanta Chatrion Transfer"},
      {"", "\\Corvanta Chatrion Transfer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    const std::string folder = ProductFolderOf(c.base);
    EXPECT_EQ(folder, c.productFolder);
    EXPECT_EQ(ExecutablePathOf(folder), folder + "\\Corvanta Chatrion Transfer.exe");
    EXPECT_EQ(UninstallerPathOf(folder), folder + "\\unins000.exe");
    EXPECT_EQ(ProbeMarkerPathOf(folder), folder + "\\.lifile");
  }
}

TEST(ProductIdentity, RegistryKeyNames) {
  EXPECT_EQ(ProductRegistryKey(), "Software\\Corvanta Chatrion Transfer");
  EXPECT_EQ(UninstallRegistryKey(),
            "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvanta Chatrion Transfer");
  EXPECT_EQ(ExecutableFileName(), "Corvanta Chatrion Transfer.exe");
}

TEST(FileExists, FilesAndFoldersButNothingElse) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "a.txt", "x"));
  EXPECT_TRUE(FileExists(dir / "a.txt"));
  EXPECT_TRUE(FileExists(dir.path()));
  EXPECT_TRUE(FileExists(dir.path() + "\\"));
  EXPECT_FALSE(FileExists(dir / "missing.txt"));
  EXPECT_FALSE(FileExists(dir / "missing\\a.txt"));
  EXPECT_FALSE(FileExists(""));
}
