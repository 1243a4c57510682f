#include "engine/system/shortcuts.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/system/shell_link_reader.h"
#include "tests/support/temp_dir.h"
#include "win/find_handle.h"

namespace {

const char kDescriptionBytes[] = "\xC3\xE8\xCA\xF6";

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string SpecialFolder(int id) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return path;
}

// Names of the entries in folder that start with prefix.
std::vector<std::string> EntriesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  win::FindHandle find(FindFirstFileA((folder + "\\" + prefix + "*").c_str(), &entry));
  if (!find.valid()) return names;
  do names.push_back(entry.cFileName);
  while (FindNextFileA(find.get(), &entry));
  return names;
}

// A product folder holding a real executable to link to.
class InstalledProduct {
 public:
  InstalledProduct() : folder_(dir_ / "Corvanta Chatrion Transfer") {
    CreateDirectoryA(folder_.c_str(), nullptr);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    exe_ = folder_ + "\\Corvanta Chatrion Transfer.exe";
    CopyFileA(self, exe_.c_str(), FALSE);
  }
  const std::string& folder() const { return folder_; }
  const std::string& exe() const { return exe_; }
  std::string other() const { return folder_ + "\\other.exe"; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string folder_;
  std::string exe_;
};

void ExpectLinkTo(const std::string& linkPath, const std::string& target,
                  const std::string& workingFolder, int iconIndex) {
  ShellLinkFields link;
  ASSERT_TRUE(ReadShellLink(linkPath, link)) << linkPath;
  EXPECT_EQ(link.target, target);
  EXPECT_EQ(link.workingFolder, workingFolder);
  EXPECT_EQ(link.iconPath, target);
  EXPECT_EQ(link.iconIndex, iconIndex);
  EXPECT_EQ(link.description, kDescriptionBytes);
}

}  // namespace

TEST(CreateShellLink, WritesTargetFolderIconAndDescription) {
  InstalledProduct product;
  const std::string link = product.dir() / "product.lnk";
  ASSERT_EQ(CreateShellLink(product.exe(), link, 3), S_OK);
  ExpectLinkTo(link, product.exe(), product.folder(), 3);
}

TEST(CreateShellLink, ReplacesAnExistingLink) {
  InstalledProduct product;
  const std::string link = product.dir() / "product.lnk";
  ASSERT_EQ(CreateShellLink(product.other(), link, 1), S_OK);
  ASSERT_EQ(CreateShellLink(product.exe(), link, 0), S_OK);
  ExpectLinkTo(link, product.exe(), product.folder(), 0);
  EXPECT_EQ(EntriesStartingWith(product.dir().path(), "product").size(), 1u);
}

TEST(CreateShellLink, NoTargetIsAnInvalidArgumentAndWritesNothing) {
  TempDir dir;
  EXPECT_EQ(CreateShellLink("", dir / "empty.lnk", 0), E_INVALIDARG);
  EXPECT_FALSE(Exists(dir / "empty.lnk"));
}

// The save's own failure is reported, not hidden behind success.
TEST(CreateShellLink, FailedSaveIsReported) {
  InstalledProduct product;
  const std::string link = product.dir() / "missing\\product.lnk";
  EXPECT_NE(CreateShellLink(product.exe(), link, 0), 0);
  EXPECT_FALSE(Exists(link));
}

// A link path over 259 characters is refused whole; cutting it would save
// the link under another name.
TEST(CreateShellLink, OverlongLinkPathWritesNothing) {
  InstalledProduct product;
  const std::string folder = product.dir() / "links";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  std::string link = folder + "\\";
  link += std::string(MAX_PATH - link.size() - 4, 'n') + ".lnk";
  ASSERT_EQ(link.size(), static_cast<size_t>(MAX_PATH));
  EXPECT_NE(CreateShellLink(product.exe(), link, 0), 0);
  EXPECT_TRUE(EntriesStartingWith(folder, "n").empty());

  link.erase(folder.size() + 1, 1);  // 259 characters fit
  EXPECT_EQ(CreateShellLink(product.exe(), link, 0), 0);
  EXPECT_TRUE(Exists(link));
}

// COM is initialised for the link and undone afterwards, on a thread without
// COM as on one that already lives in another apartment.
TEST(CreateShellLink, LeavesTheThreadsComStateAsItWas) {
  InstalledProduct product;
  HRESULT afterward = E_FAIL;
  int result = -1;
  std::thread([&] {
    result = CreateShellLink(product.exe(), product.dir() / "sta.lnk", 0);
    afterward = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(afterward)) CoUninitialize();
  }).join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(afterward, S_OK) << "COM was left initialised";

  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    result = CreateShellLink(product.exe(), product.dir() / "mta.lnk", 0);
    afterward = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(afterward)) CoUninitialize();
    CoUninitialize();
  }).join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(afterward, S_FALSE) << "the caller's apartment was torn down";
}

namespace {

struct CommonShortcut {
  const char* label;
  std::string (*create)(const std::string&, const std::string&, int);
  int folder;
  int notHere;  // a folder that must not receive the link
};

void PrintTo(const CommonShortcut& s, std::ostream* out) { *out << s.label; }

const CommonShortcut kCommonShortcuts[] = {
    {"Desktop", CreateDesktopShortcut, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY},
    {"StartMenu", CreateStartMenuShortcut, CSIDL_COMMON_STARTMENU, CSIDL_COMMON_PROGRAMS},
};

// Each test uses a name of its own in the shared folders and removes its links.
class CommonShortcutTest : public testing::TestWithParam<CommonShortcut> {
 protected:
  CommonShortcutTest()
      : name_("Corvanta Shortcut Test " + std::to_string(GetCurrentProcessId())),
        folder_(SpecialFolder(GetParam().folder)),
        link_(folder_ + "\\" + name_ + ".lnk") {}
  ~CommonShortcutTest() override {
    DeleteFileA(link_.c_str());
    DeleteFileA((SpecialFolder(GetParam().notHere) + "\\" + name_ + ".lnk").c_str());
  }

  std::string name_;
  std::string folder_;
  std::string link_;
};

}  // namespace

TEST_P(CommonShortcutTest, LinkInTheCommonFolderToTheProduct) {
  ASSERT_FALSE(folder_.empty());
  InstalledProduct product;
  EXPECT_EQ(GetParam().create(product.exe(), name_, 0), link_);
  ExpectLinkTo(link_, product.exe(), product.folder(), 0);
  EXPECT_FALSE(Exists(SpecialFolder(GetParam().notHere) + "\\" + name_ + ".lnk"));
  // No target, no link: the failure is reported as no path.
  EXPECT_EQ(GetParam().create("", name_ + " none", 0), "");
}

TEST_P(CommonShortcutTest, SecondRunReplacesTheLink) {
  InstalledProduct product;
  GetParam().create(product.other(), name_, 2);
  GetParam().create(product.exe(), name_, 0);
  ExpectLinkTo(link_, product.exe(), product.folder(), 0);
  EXPECT_EQ(EntriesStartingWith(folder_, name_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Folders, CommonShortcutTest, testing::ValuesIn(kCommonShortcuts),
                         [](const testing::TestParamInfo<CommonShortcut>& info) {
                           return std::string(info.param.label);
                         });
