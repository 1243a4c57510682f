/*
 * Runs UnzipToFolder on archives from a fixture folder and on archives built in memory, then
 * checks three results: the returned flag, the error text and what lies on disk. The test class
 * gives every test its own temp folder, a target path inside it and an error string preset to a
 * known text, so a run that leaves the error alone can be told from one that writes it. Tests that
 * unzip more than once set that text again and, where leftovers could hide a failure, remove the
 * target first. File times are read before file contents, since reading may change them.
 */
#include "engine/extract/unzip_to_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "tests/extract/expect_time.h"
#include "tests/zip/zip_writer.h"
#include "tests/support/temp_dir.h"
#include "win/find_handle.h"
#include "win/unique_handle.h"

namespace {

// Preset in error before a run. Success must leave the string as it is, so comparing with this
// text also catches a run that merely clears it.
const std::string kUntouched = "earlier text";
// Bit 11 of the general purpose flags in a ZIP header: the entry's name is stored as UTF-8.
constexpr uint16_t kUtf8Flag = 0x0800;
// Expected when a single entry is refused or cannot be written. Failures to open the archive or to
// find room for it have texts of their own.
const std::string kError05 = "TUnzipItem error code05";

// An unset variable gives an empty path, which UnzipToFolder refuses as a parameter error, so
// tests that expect success fail instead of reading some other file.
std::string Fixture(const std::string& name) {
  const char* root = std::getenv("EXTRACTION_FIXTURES");
  return root ? WindowsPathOf(std::string(root) + "/" + name) : std::string();
}

// Every file and folder below root, relative, folders ending in '\'.
void CollectTree(const std::string& root, const std::string& prefix, std::set<std::string>& out) {
  WIN32_FIND_DATAA fd;
  // The ANSI calls return names in the code page of the system, so the test of decoded UTF-8 names
  // lists its folder with the wide calls instead.
  win::FindHandle find(FindFirstFileA((root + "\\" + prefix + "*").c_str(), &fd));
  // A root that does not exist gives an empty set, just as an empty folder does. Tests that care
  // about the difference ask Exists.
  if (!find.valid()) return;
  do {
    const std::string name = fd.cFileName;
    // Both are reported as folders, so without this line the recursion would go round in the same
    // folder.
    if (name == "." || name == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out.insert(prefix + name + "\\");
      // The prefix carries its own trailing separator: "docs\" with the name "deep" becomes
      // "docs\deep\", and the next search pattern is root\docs\deep\*.
      CollectTree(root, prefix + name + "\\", out);
    } else {
      out.insert(prefix + name);
    }
  } while (FindNextFileA(find.get(), &fd));
}

std::set<std::string> TreeOf(const std::string& root) {
  std::set<std::string> out;
  CollectTree(root, "", out);
  return out;
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

// True for files and folders alike, and false whenever the attributes cannot be read, not just
// when the path is absent.
bool Exists(const std::string& path) { return AttributesOf(path) != INVALID_FILE_ATTRIBUTES; }

SYSTEMTIME UtcOf(const FILETIME& time) {
  // Zeroed first, so a failed conversion gives year 0 and does not pass ExpectTime by chance.
  SYSTEMTIME st{};
  FileTimeToSystemTime(&time, &st);
  return st;
}

// Stays zero when the file cannot be opened. That reads as the year 1601, so a missing file shows
// up as a wrong date.
struct FileTimes {
  FILETIME creation{}, access{}, write{};
};

FileTimes TimesOf(const std::string& path) {
  FileTimes t;
  // Asks for attribute access only, so no data is read and the access time is not moved by the
  // measurement. The backup flag lets the same call open folders.
  win::UniqueHandle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file) GetFileTime(file.get(), &t.creation, &t.access, &t.write);
  return t;
}

// Sets 0x10, the DOS directory bit, and leaves the data empty.
CraftedEntry Folder(const std::string& name) {
  CraftedEntry e;
  e.name = name;
  e.externalAttributes = 0x10;
  return e;
}

class UnzipToFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so nothing is
    // extracted when there is no temp folder.
    ASSERT_FALSE(temp.path().empty());
    // Only the path is set. Tests that need the folder to exist beforehand create it, and others
    // check that a refused archive does not create it.
    target = temp / "target";
    error = kUntouched;
  }

  // Numbers the archives crafted0.zip, crafted1.zip and so on, so one test can make several. The
  // "crafted" prefix also matters to the test of hostile names, which uses it to tell archives
  // from escaped files. EXPECT is used because ASSERT cannot appear in a function that returns a
  // value.
  std::string Crafted(const std::vector<CraftedEntry>& entries) {
    const std::string path = temp / ("crafted" + std::to_string(crafted++) + ".zip");
    EXPECT_TRUE(WriteFileBytes(path, CraftZip(entries)));
    return path;
  }

  // Reads target at the time of the call, so a test may point it elsewhere first.
  bool Unzip(const std::string& archive) { return UnzipToFolder(archive, target, error); }

  TempDir temp;
  std::string target;
  std::string error;
  int crafted = 0;
};

// What the fixture archives of real tools must produce. Comparing whole sets also catches files
// that should not be there, and the trailing '\' lets the content check skip folders.
const std::set<std::string> kToolTree = {
    "bin\\", "bin\\tool.exe", "docs\\", "docs\\deep\\", "docs\\deep\\nested.txt",
    "docs\\ro.txt", "empty.txt", "readme.txt"};

TEST_F(UnzipToFolderTest, EmptyPathsAreRefusedWithoutTouchingAnything) {
  EXPECT_FALSE(UnzipToFolder(Fixture("infozip.zip"), "", error));
  EXPECT_EQ(error, "param error code:01");
  // Set again, or the second check would pass on the text left by the first call.
  error = kUntouched;
  EXPECT_FALSE(UnzipToFolder("", target, error));
  EXPECT_EQ(error, "param error code:01");
  EXPECT_FALSE(Exists(target));
}

TEST_F(UnzipToFolderTest, WhatIsNotAnArchiveCannotBeOpened) {
  const std::string page = temp / "archive.zip";
  ASSERT_TRUE(WriteFileBytes(page, "<!DOCTYPE html><html><body>Not Found</body></html>\n"));
  const std::string missing = temp / "missing.zip";
  // A web page, a path with no file and a folder must give the same message, each with its own
  // path in it.
  for (const std::string& archive : {page, missing, temp.path()}) {
    error = kUntouched;
    EXPECT_FALSE(Unzip(archive));
    EXPECT_EQ(error, "OpenZip error code 02 " + archive + " Couldn't create/open file");
  }
  // The archive is opened before the target is made, so a failed open leaves no empty folder
  // behind.
  EXPECT_FALSE(Exists(target));
}

// Having nothing to extract counts as success, and the target is not created for it.
TEST_F(UnzipToFolderTest, EmptyArchiveCreatesNothing) {
  EXPECT_TRUE(Unzip(Fixture("empty.zip")));
  EXPECT_EQ(error, kUntouched);
  EXPECT_FALSE(Exists(target));
}

TEST_F(UnzipToFolderTest, ArchivesMadeByRealTools) {
  const char* archives[] = {"infozip.zip", "infozip_stored.zip", "infozip_descriptors.zip",
                            "infozip_zip64.zip", "bsdtar.zip"};
  const std::string tree = std::string(std::getenv("EXTRACTION_FIXTURES")) + "/tree/";
  for (const char* archive : archives) {
    SCOPED_TRACE(archive);
    // Files from the previous archive would otherwise satisfy the checks for this one. In the
    // first round the target does not exist yet, and RemoveTree has to report success for that
    // too.
    ASSERT_TRUE(RemoveTree(target));
    error = kUntouched;
    EXPECT_TRUE(Unzip(Fixture(archive)));
    EXPECT_EQ(error, kUntouched);
    EXPECT_EQ(TreeOf(target), kToolTree);
    for (const std::string& name : kToolTree) {
      if (name.back() == '\\') continue;
      std::string linuxName = name;
      std::replace(linuxName.begin(), linuxName.end(), '\\', '/');
      // The reference is the unpacked tree in the fixture folder, reached by its Linux path, hence
      // the turned separators.
      EXPECT_EQ(ReadFileBytes(target + "\\" + name), ReadFileBytes(WindowsPathOf(tree + linuxName)))
          << name;
    }
  }
}

TEST_F(UnzipToFolderTest, ArchiveOfManyMegabytesWithSmallAndLargeEntries) {
  // Pieces of every size, so headers and data cross the points where the
  // archive is read in larger blocks, and some entries exceed those blocks.
  std::vector<CraftedEntry> entries;
  // A fixed seed gives the same sizes and bytes on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const size_t large[] = {(1u << 20) - 1, 1u << 20, (1u << 20) + 1, 3u << 20};
  for (int i = 0; i < 400; ++i) {
    // Entries 50, 150, 250 and 350 take the four large sizes in turn, e.g. i = 250 gives large[2],
    // one byte over 1 MiB. The rest stay below 24000 bytes.
    const size_t size = i % 100 == 50 ? large[i / 100] : next() % 24000;
    std::string data(size, '\0');
    // Takes the top byte, because the low bits of this kind of generator repeat after short
    // periods.
    for (char& c : data) c = static_cast<char>(next() >> 24);
    entries.push_back(File("d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".bin", data));
  }
  EXPECT_TRUE(Unzip(Crafted(entries)));
  EXPECT_EQ(error, kUntouched);
  for (const CraftedEntry& e : entries) {
    std::string windowsName = e.name;
    std::replace(windowsName.begin(), windowsName.end(), '/', '\\');
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps up to 3 MiB of binary data out of the
    // failure message.
    EXPECT_TRUE(ReadFileBytes(target + "\\" + windowsName) == e.data) << e.name;
  }
}

TEST_F(UnzipToFolderTest, UnixArchiveGivesReadOnlyAndExtendedTimes) {
  ASSERT_TRUE(Unzip(Fixture("infozip.zip")));
  // Times first: reading a file may move its access time.
  const FileTimes readme = TimesOf(target + "\\readme.txt");
  // Unix times 1600000000 and 1500000000. They are compared in UTC, so the time zone of the
  // machine plays no part.
  ExpectTime(UtcOf(readme.write), 2020, 9, 13, 12, 26, 40);
  ExpectTime(UtcOf(readme.access), 2017, 7, 14, 2, 40, 0);
  EXPECT_TRUE(AttributesOf(target + "\\docs\\ro.txt") & FILE_ATTRIBUTE_READONLY);
  // These two guard against a rule that marks everything read-only.
  EXPECT_FALSE(AttributesOf(target + "\\readme.txt") & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(AttributesOf(target + "\\bin\\tool.exe") & FILE_ATTRIBUTE_READONLY);
}

TEST_F(UnzipToFolderTest, DosArchiveGivesDosAttributesAndLocalTimes) {
  ASSERT_TRUE(Unzip(Fixture("python_dos.zip")));
  constexpr DWORD R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, S = FILE_ATTRIBUTE_SYSTEM;
  const struct {
    const char* name;
    DWORD expected;
  } cases[] = {{"plain.txt", 0}, {"readonly.txt", R}, {"hidden.txt", H}, {"system.txt", S},
               {"all.txt", R | H | S}};
  for (const auto& c : cases) {
    const DWORD attributes = AttributesOf(target + "\\" + c.name);
    // The failure value has all bits set, so without this check a missing file would read as
    // having all three attributes.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << c.name;
    // Masked to the three attributes under test, since the system may set others, such as the
    // archive bit.
    EXPECT_EQ(attributes & (R | H | S), c.expected) << c.name;
  }
  EXPECT_TRUE(AttributesOf(target + "\\folder") & FILE_ATTRIBUTE_DIRECTORY);
  // DOS times carry no time zone and are taken as local time, so the UTC time on disk is turned
  // back before it is compared.
  SYSTEMTIME utc = UtcOf(TimesOf(target + "\\plain.txt").write), local{};
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
  ExpectTime(local, 2021, 3, 4, 5, 6, 8);
}

TEST_F(UnzipToFolderTest, PrefixesAndParentStepsAreReducedAndFoldersImplied) {
  EXPECT_TRUE(Unzip(Crafted({File("C:/x/a.txt", "1"), File("/x/b.txt", "2"), File("\\x\\c.txt", "3"),
                             File("a/../d.txt", "4"), File("p/q/r.txt", "5")})));
  EXPECT_EQ(error, kUntouched);
  // The drive and leading separators are gone, so three entries meet in x. "a/../d.txt" leaves no
  // folder a, and p and p\q appear although no entry names them.
  EXPECT_EQ(TreeOf(target), (std::set<std::string>{"x\\", "x\\a.txt", "x\\b.txt", "x\\c.txt",
                                                   "d.txt", "p\\", "p\\q\\", "p\\q\\r.txt"}));
  EXPECT_EQ(ReadFileBytes(target + "\\x\\a.txt"), "1");
  EXPECT_EQ(ReadFileBytes(target + "\\d.txt"), "4");
}

TEST_F(UnzipToFolderTest, FoldersMadeInThisRunAreStillChecked) {
  // Names differing only in case share the folders made for the first of them.
  EXPECT_TRUE(Unzip(Crafted({File("New/Sub/a.txt", "a"), File("new/SUB/b.txt", "b"),
                             Folder("NEW/sub/"), File("New/Sub/deeper/c.txt", "c")})));
  // The spelling of the first entry, New\Sub, stays on disk for the later ones.
  EXPECT_EQ(TreeOf(target), (std::set<std::string>{"New\\", "New\\Sub\\", "New\\Sub\\a.txt",
                                                   "New\\Sub\\b.txt", "New\\Sub\\deeper\\",
                                                   "New\\Sub\\deeper\\c.txt"}));
  // A file written into a folder of this run is no folder for a later entry.
  error = kUntouched;
  EXPECT_FALSE(Unzip(Crafted({File("fresh/f", "file"), File("fresh/f/g.txt", "g")})));
  EXPECT_EQ(error, kError05);
  // The refused entry does not undo what the run has already written.
  EXPECT_EQ(ReadFileBytes(target + "\\fresh\\f"), "file");
  EXPECT_FALSE(Exists(target + "\\fresh\\f\\g.txt"));
}

TEST_F(UnzipToFolderTest, EmptyNames) {
  // A folder entry that names the target itself is the target.
  EXPECT_TRUE(Unzip(Crafted({Folder("/"), Folder("./"), File("a.txt", "a")})));
  EXPECT_EQ(TreeOf(target), (std::set<std::string>{"a.txt"}));
  // A file entry needs a file name.
  for (const std::string& name : {std::string(""), std::string("/"), std::string("C:")}) {
    error = kUntouched;
    // "/" and "C:" lose everything when reduced, which leaves the same empty name as the first
    // case.
    CraftedEntry nameless = File(name, "x");
    EXPECT_FALSE(Unzip(Crafted({nameless, File("b.txt", "b")}))) << name;
    EXPECT_EQ(error, kError05);
  }
  // A name ending in a separator is a folder whatever its attributes say.
  error = kUntouched;
  EXPECT_TRUE(Unzip(Crafted({File("plain-folder/", "")})));
  EXPECT_TRUE(AttributesOf(target + "\\plain-folder") & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(UnzipToFolderTest, ExistingFilesAreReplacedOthersLeftAlone) {
  ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
  // 100000 bytes, so a replacement that failed to cut off the old content would show in the exact
  // comparison below.
  ASSERT_TRUE(WriteFileBytes(target + "\\readme.txt", std::string(100000, 'r')));
  ASSERT_TRUE(WriteFileBytes(target + "\\keep.txt", "user file"));
  EXPECT_TRUE(Unzip(Fixture("infozip.zip")));
  // Read before the contents are compared. The replaced file must carry the time from the archive,
  // not that of its replacement.
  const FileTimes readme = TimesOf(target + "\\readme.txt");
  ExpectTime(UtcOf(readme.write), 2020, 9, 13, 12, 26, 40);
  EXPECT_EQ(ReadFileBytes(target + "\\readme.txt"),
            ReadFileBytes(Fixture("tree") + "\\readme.txt"));
  EXPECT_EQ(ReadFileBytes(target + "\\keep.txt"), "user file");
  // Nothing is left beside the replaced file.
  std::set<std::string> expected = kToolTree;
  expected.insert("keep.txt");
  EXPECT_EQ(TreeOf(target), expected);
}

TEST_F(UnzipToFolderTest, LaterEntriesOfTheSameNameWin) {
  // Each later entry replaces the file of an earlier one, whatever the case
  // of its name, and a name taken by a file of this run is no folder.
  const struct {
    std::vector<CraftedEntry> entries;
    bool result;
    size_t treeSize;
    std::string name, content;
  } cases[] = {
      {{File("dup.txt", "first"), File("dup.txt", "second")}, true, 1, "dup.txt", "second"},
      {{File("Dup.txt", std::string(2u << 20, '1')), File("x.txt", "x"), File("DUP.TXT", "third")},
       true, 2, "dup.txt", "third"},
      {{File("f", "file"), File("F/g.txt", "g")}, false, 1, "f", "file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RemoveTree(target));
    error = kUntouched;
    EXPECT_EQ(Unzip(Crafted(c.entries)), c.result);
    EXPECT_EQ(error, c.result ? kUntouched : kError05);
    // Compares the count, not the names, so it does not matter whether Dup.txt or DUP.TXT is the
    // spelling left on disk.
    EXPECT_EQ(TreeOf(target).size(), c.treeSize);
    EXPECT_TRUE(ReadFileBytes(target + "\\" + c.name) == c.content);
  }
}

TEST_F(UnzipToFolderTest, NamesFlaggedAsUtf8AreDecoded) {
  const struct {
    // Raw bytes as they stand in the archive. Some literals are split because a hex escape takes
    // in every hex digit that follows: \x9F and the letter e would run together.
    std::string stored;
    bool utf8;
    std::wstring path;  // as created, below the target
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e/na\xC3\xAF" "ve-\xE6\x97\xA5\xE6\x9C\xAC.txt", true,
       L"Gr\u00FC\u00DF" L"e\\na\u00EF" L"ve-\u65E5\u672C.txt"},
      {"\xD0\x96\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB/\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5.txt",
       true, L"\u0416\u0443\u0440\u043D\u0430\u043B\\\u0434\u0430\u043D\u043D\u044B\u0435.txt"},
      {"\xE4\xB8\xAD\xE6\x96\x87/\xE6\x96\x87\xE4\xBB\xB6.txt", true,
       L"\u4E2D\u6587\\\u6587\u4EF6.txt"},
      // Without the flag the same kind of bytes are ANSI text, as before.
      {"caf\xE9.txt", false, L"caf\u00E9.txt"},
  };
  std::vector<CraftedEntry> entries;
  for (const auto& c : cases) {
    // Each file holds its own stored name as content, so reading it back proves which entry landed
    // under which path. The unflagged case expects a code page where 0xE9 is é, as in
    // Windows-1252.
    CraftedEntry e = File(c.stored, c.stored);
    if (c.utf8) e.flags |= kUtf8Flag;
    entries.push_back(e);
  }
  EXPECT_TRUE(Unzip(Crafted(entries)));
  EXPECT_EQ(error, kUntouched);
  // Widens byte by byte, which is right only while the temp path is plain ASCII.
  const std::wstring wideTarget(target.begin(), target.end());
  for (const auto& c : cases) {
    const std::wstring path = wideTarget + L"\\" + c.path;
    win::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << c.stored;
    // Larger than any stored name in the table, so one read gets the whole file.
    char buffer[256];
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(std::string(buffer, got), c.stored);
  }
  // Nothing else, under no other name.
  std::set<std::wstring> top;
  WIN32_FIND_DATAW fd;
  win::FindHandle find(FindFirstFileW((wideTarget + L"\\*").c_str(), &fd));
  ASSERT_TRUE(find.valid());
  do {
    if (std::wstring(fd.cFileName) != L"." && std::wstring(fd.cFileName) != L"..") {
      top.insert(fd.cFileName);
    }
  } while (FindNextFileW(find.get(), &fd));
  // A name decoded in the wrong way would appear here as an additional entry, even if the right
  // one exists too.
  EXPECT_TRUE(top == (std::set<std::wstring>{L"Gr\u00FC\u00DF" L"e", L"\u0416\u0443\u0440\u043D\u0430\u043B",
                                             L"\u4E2D\u6587", L"caf\u00E9.txt"}));
}

TEST_F(UnzipToFolderTest, OnlyTheEntryAtIndex296MayFail) {
  // The neighbours 295 and 297 show that the exception covers one index and is not a range.
  for (int blocked : {295, 296, 297}) {
    SCOPED_TRACE(blocked);
    // From the second round on, the tree holds the read-only file of the round before, which
    // RemoveTree has to delete as well.
    ASSERT_TRUE(RemoveTree(target));
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    char name[16];
    snprintf(name, sizeof name, "f%03d.txt", blocked);
    const std::string blockedPath = target + "\\" + name;
    ASSERT_TRUE(WriteFileBytes(blockedPath, "old"));
    // Being read-only is what makes this entry fail: the existing file cannot be replaced.
    ASSERT_TRUE(SetFileAttributesA(blockedPath.c_str(), FILE_ATTRIBUTE_READONLY));
    error = kUntouched;
    // The hook sees each written entry in order, complete on disk.
    std::vector<int> reported;
    UnzipHooks hooks;
    // Captures locals by reference, which works because the hooks are used only while they are in
    // scope.
    hooks.entryWritten = [&](int index, const std::string& entryName) {
      reported.push_back(index);
      if (ReadFileBytes(target + "\\" + entryName) != "entry " + std::to_string(index) + "\n") {
        ADD_FAILURE() << entryName << " is not complete when reported";
      }
    };
    const bool result = UnzipToFolder(Fixture("many.zip"), target, error, hooks);
    EXPECT_EQ(ReadFileBytes(blockedPath), "old");
    std::vector<int> expected;
    if (blocked == 296) {
      EXPECT_TRUE(result);
      EXPECT_EQ(error, kUntouched);
      // The 299 written files and the old f296.txt, which still counts as a file, make 300.
      EXPECT_EQ(TreeOf(target).size(), 300u);
      EXPECT_EQ(ReadFileBytes(target + "\\f299.txt"), "entry 299\n");
      for (int i = 0; i < 300; ++i) {
        // The skipped entry is not reported to the hook, though the run goes on after it.
        if (i != 296) expected.push_back(i);
      }
    } else {
      // For blocked = 295 the files f000 to f294 and the old f295 remain, which is 296, or blocked
      // + 1.
      EXPECT_FALSE(result);
      EXPECT_EQ(error, kError05);
      // Earlier entries stay; nothing after the failure is written.
      EXPECT_EQ(TreeOf(target).size(), static_cast<size_t>(blocked + 1));
      snprintf(name, sizeof name, "f%03d.txt", blocked - 1);
      EXPECT_EQ(ReadFileBytes(target + "\\" + name), "entry " + std::to_string(blocked - 1) + "\n");
      for (int i = 0; i < blocked; ++i) expected.push_back(i);
    }
    EXPECT_EQ(reported, expected);
  }
}

TEST_F(UnzipToFolderTest, FileHeldOpenByAnotherProgramIsNotReplaced) {
  ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
  const std::string held = target + "\\readme.txt";
  ASSERT_TRUE(WriteFileBytes(held, "in use"));
  {
    // Share mode 0 denies other programs any access, including deletion, while this handle is
    // open. The inner scope closes it before the file is read back below.
    win::UniqueHandle lock(CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    EXPECT_FALSE(Unzip(Fixture("infozip.zip")));
    EXPECT_EQ(error, kError05);
  }
  EXPECT_EQ(ReadFileBytes(held), "in use");
  // The new data written beside it is gone again.
  for (const std::string& path : TreeOf(target)) {
    // Looks for the marker in temporary names and not for an exact tree, since entries written
    // before the failure may stay.
    EXPECT_EQ(path.find("~cv"), std::string::npos) << path;
  }
}

TEST_F(UnzipToFolderTest, EncryptedEntriesAreRefusedBeforeAnythingIsReplaced) {
  ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(target + "\\readme.txt", "old readme"));
  EXPECT_FALSE(Unzip(Fixture("infozip_encrypted.zip")));
  EXPECT_EQ(error, kError05);
  EXPECT_EQ(ReadFileBytes(target + "\\readme.txt"), "old readme");
  for (const std::string& path : TreeOf(target)) {
    // Folders may already have been made when the encrypted entry is met, but no new file may
    // exist.
    EXPECT_TRUE(path == "readme.txt" || path.back() == '\\') << path;
  }
}

TEST_F(UnzipToFolderTest, DamagedDataIsNeverLeftAsAnExtractedFile) {
  // The good entry before the damaged one stays, as with other failures during extraction.
  EXPECT_FALSE(Unzip(Fixture("corrupt_deflate.zip")));
  EXPECT_EQ(error, kError05);
  EXPECT_EQ(TreeOf(target), (std::set<std::string>{"good.txt"}));

  CraftedEntry badCrc = File("crc.txt", "data with a wrong checksum");
  badCrc.wrongCrc = true;
  CraftedEntry longer = File("longer.txt", std::string(40000, 'L'));
  longer.declaredSize = 10;  // more data than declared
  CraftedEntry shorter = File("shorter.txt", "short");
  shorter.declaredSize = 50;  // less data than declared
  // Decoded by a writer while the other writer may already write the entry
  // after it, which must not stay.
  CraftedEntry pieceBadCrc = File("piece.bin", std::string(1u << 20, 'P'));
  pieceBadCrc.wrongCrc = true;
  // Larger than a piece: the writer has begun before the damage shows.
  CraftedEntry largeBadCrc = File("large.bin", std::string(3u << 20, 'B'));
  largeBadCrc.wrongCrc = true;
  CraftedEntry largeShorter = File("large-short.bin", std::string(3u << 20, 'S'));
  // Five bytes more than the data holds, so the shortage shows only once all 3 MiB have been
  // decoded.
  largeShorter.declaredSize = (3 << 20) + 5;
  // A file of the same name that is there already stays byte for byte:
  // the damaged entry never replaces it.
  const std::string old = "old content\r\n" + std::string(70000, 'o');
  for (const CraftedEntry& damaged :
       {badCrc, longer, shorter, pieceBadCrc, largeBadCrc, largeShorter}) {
    // Each damaged entry runs twice: into an empty place, where no file may appear, and over an
    // existing file, which must survive.
    for (bool existing : {false, true}) {
      SCOPED_TRACE(damaged.name + (existing ? " over an existing file" : ""));
      ASSERT_TRUE(RemoveTree(target));
      ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
      // Only the entry before the damage may stay. after.txt is missing from the set because the
      // run must stop, even if another writer had already started on it.
      std::set<std::string> expected = {"first.txt"};
      if (existing) {
        ASSERT_TRUE(WriteFileBytes(target + "\\" + damaged.name, old));
        expected.insert(damaged.name);
      }
      error = kUntouched;
      EXPECT_FALSE(Unzip(Crafted({File("first.txt", "1"), damaged, File("after.txt", "2")})));
      EXPECT_EQ(error, kError05);
      EXPECT_EQ(TreeOf(target), expected);
      if (existing) EXPECT_TRUE(ReadFileBytes(target + "\\" + damaged.name) == old);
    }
  }
}

TEST_F(UnzipToFolderTest, HostileNamesNeverLandOutsideTheTarget) {
  // The target lies two levels down, so one or two steps up stay inside temp.
  target = temp / "t\\in";
  const struct {
    std::string name;
    bool folder;
    // The default lets most rows leave it out. Rows that set it have their names decoded as UTF-8
    // before they are judged.
    bool utf8 = false;
  } cases[] = {
      {"../x.txt", false}, {"..\\x.txt", false}, {"a/../../x.txt", false},
      {"../..", false}, {"a/./../../x.txt", false}, {"..", false}, {"a/..", false},
      {"C:..\\x.txt", false}, {"C:../..", false}, {"../evil/", true}, {"..\\evil\\", true},
      {"a.txt:s", false}, {"a.txt::$DATA", false}, {"CON", false}, {"nul.txt", false},
      {"a/COM1/b.txt", false}, {"LPT1/", true}, {"\\\\?\\C:\\x.txt", false},
      {"\\\\.\\x.txt", false}, {"//?/UNC/server/share/x.txt", false}, {"a\x01" "b.txt", false},
      {"a<b", false}, {"a>b", false}, {"a\"b", false}, {"a|b", false}, {"a?b", false},
      {"a*b", false}, {std::string(300, 'n'), false},
      // Components that Windows trims; under Wine "..." may even act as "..".
      {".../x.txt", false}, {".../.../x.txt", false}, {"a/.../x.txt", false},
      {"...\\x.txt", false}, {". ./x.txt", false}, {".../", true}, {"a./b.txt", false},
      {"a /b.txt", false}, {"x.txt.", false}, {"x.txt ", false},
      // Devices with superscript digits, in UTF-8 and in the ANSI code page.
      {"COM\xC2\xB9.txt", false, true}, {"lpt\xC2\xB2/", true, true},
      {"a/Com\xC2\xB3/b.txt", false, true}, {"COM\xB9.txt", false},
      // Flagged UTF-8 that is not UTF-8.
      {"bad\xC3(.txt", false, true}, {"\xC0\xAF..\xC0\xAFx.txt", false, true},
      {"\xFF/x.txt", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only t is made afresh, not the target in it, so a name that climbs one step would land in t
    // and be seen.
    ASSERT_TRUE(RemoveTree(temp / "t"));
    ASSERT_TRUE(CreateDirectoryA((temp / "t").c_str(), nullptr));
    error = kUntouched;
    CraftedEntry hostile = c.folder ? Folder(c.name) : File(c.name, "escaped");
    if (c.utf8) hostile.flags |= kUtf8Flag;
    // The harmless entry that follows must not be written either, as the run ends at the refused
    // name.
    const std::string archive = Crafted({hostile, File("after.txt", "after")});
    EXPECT_FALSE(Unzip(archive));
    EXPECT_EQ(error, kError05);
    // Nothing new anywhere in temp but the archive itself.
    std::set<std::string> everything = TreeOf(temp.path());
    // Cuts off the temp path and one separator, which gives the name in the relative form TreeOf
    // uses.
    everything.erase(archive.substr(temp.path().size() + 1));
    everything.erase("t\\");
    // The target may have been created before the refusal. An empty folder there is no escape.
    everything.erase("t\\in\\");
    for (const std::string& path : everything) {
      // Archives of earlier rounds are still in temp. rfind with position 0 tests for the prefix
      // alone, so anything else found here was written by the extraction.
      EXPECT_EQ(path.rfind("crafted", 0), 0u) << "written: " << path;
    }
  }
}

TEST_F(UnzipToFolderTest, LinksInsideTheTargetAreNotFollowed) {
  const std::string root = Fixture("linked");
  // Works in the fixture folder itself, where the links already exist, and not in temp. What the
  // test adds there has to be removed by hand.
  target = root + "\\target";
  // A linked folder is not entered.
  EXPECT_FALSE(Unzip(Crafted({File("sub/x.txt", "through the link")})));
  EXPECT_EQ(error, kError05);
  EXPECT_TRUE(TreeOf(root + "\\outside").empty());
  // A linked file is not written through.
  error = kUntouched;
  EXPECT_FALSE(Unzip(Crafted({File("file.txt", "through the link")})));
  EXPECT_EQ(error, kError05);
  EXPECT_EQ(ReadFileBytes(root + "\\outside_file.txt"), "outside\n");
  // A plain file beside the links is replaced as usual.
  error = kUntouched;
  EXPECT_TRUE(Unzip(Crafted({File("plain.txt", "plain")})));
  EXPECT_EQ(ReadFileBytes(target + "\\plain.txt"), "plain");
  EXPECT_TRUE(Unzip(Crafted({File("plain.txt", "again")})));
  EXPECT_EQ(ReadFileBytes(target + "\\plain.txt"), "again");
  // The fixture folder outlives the test, so a file left here would change what the next run
  // starts from.
  DeleteFileA((target + "\\plain.txt").c_str());
}

TEST_F(UnzipToFolderTest, LinkBesideAReplacedFileIsStillRefused) {
  const std::string root = Fixture("linked");
  target = root + "\\target";
  ASSERT_TRUE(WriteFileBytes(target + "\\plain.txt", "old"));
  // The plain file is replaced first; the link in the same folder must still be seen.
  EXPECT_FALSE(Unzip(Crafted({File("plain.txt", "plain"), File("file.txt", "through the link")})));
  EXPECT_EQ(error, kError05);
  // The new content proves that the first entry went through, so the refusal came from the link
  // and not from an earlier failure.
  EXPECT_EQ(ReadFileBytes(target + "\\plain.txt"), "plain");
  EXPECT_EQ(ReadFileBytes(root + "\\outside_file.txt"), "outside\n");
  DeleteFileA((target + "\\plain.txt").c_str());
}

TEST_F(UnzipToFolderTest, OverlappingEntriesAreRefused) {
  const CraftedEntry inner = File("inner.txt", std::string(1000, 'z'));
  // The data of outer is a complete local record of inner, so a central entry can point into it
  // and find a valid header.
  const CraftedEntry outer = File("outer.txt", ZipWriter::LocalRecord(inner));
  ZipWriter writer;
  const uint64_t outerOffset = writer.AddLocal(outer);
  writer.AddCentral(outer, outerOffset);
  // A local header has 30 fixed bytes followed by the name, so the data of "outer.txt" starts 39
  // bytes after its record. Three central entries share that one inner record.
  for (int i = 0; i < 3; ++i) writer.AddCentral(inner, outerOffset + 30 + outer.name.size());
  const std::string archive = temp / "overlap.zip";
  ASSERT_TRUE(WriteFileBytes(archive, writer.Finish()));
  EXPECT_FALSE(Unzip(archive));
  // Checks the start of the text only and leaves the reason open. The next test pins down the
  // exact wording for a single overlap.
  EXPECT_EQ(error.rfind("OpenZip error code 02 " + archive + " ", 0), 0u) << error;
  EXPECT_FALSE(Exists(target));
}

TEST_F(UnzipToFolderTest, QuotedOverlapIsNamedInTheError) {
  const CraftedEntry inner = File("inner.txt", std::string(1000, 'z'));
  const CraftedEntry outer = File("outer.txt", ZipWriter::LocalRecord(inner));
  ZipWriter writer;
  const uint64_t outerOffset = writer.AddLocal(outer);
  writer.AddCentral(outer, outerOffset);
  // One quoted record this time, listed once, so the overlap with outer is the only fault in the
  // archive.
  writer.AddCentral(inner, outerOffset + 30 + outer.name.size());
  const std::string archive = temp / "quoted.zip";
  ASSERT_TRUE(WriteFileBytes(archive, writer.Finish()));
  EXPECT_FALSE(Unzip(archive));
  EXPECT_EQ(error, "OpenZip error code 02 " + archive + " Archive entries overlap");
  EXPECT_FALSE(Exists(target));
}

TEST_F(UnzipToFolderTest, DeclaredSizesBeyondTheFreeSpaceAreRefused) {
  CraftedEntry bomb = File("bomb.bin", "tiny");
  // Far beyond 32 bits, so the size can be declared only through the zip64 field switched on
  // below.
  bomb.declaredSize = int64_t(1) << 62;
  bomb.zip64Size = true;
  EXPECT_FALSE(Unzip(Crafted({File("first.txt", "1"), bomb})));
  EXPECT_EQ(error, "TSetUnzipBaseDir error code03");
  // Not even first.txt is written: the declared sizes are weighed before the target is made.
  EXPECT_FALSE(Exists(target));
}

TEST_F(UnzipToFolderTest, AmbiguousArchiveIsRefused) {
  ZipWriter inner;
  // An archive without entries consists of its end record alone. Passing those bytes to
  // outer.Finish puts a second end record into the file.
  const std::string innerEnd = inner.Finish();
  ZipWriter outer;
  outer.AddCentral(File("a.txt", "x"), outer.AddLocal(File("a.txt", "x")));
  const std::string archive = temp / "twice.zip";
  ASSERT_TRUE(WriteFileBytes(archive, outer.Finish(innerEnd)));
  EXPECT_FALSE(Unzip(archive));
  EXPECT_EQ(error, "OpenZip error code 02 " + archive + " Archive has more than one central directory");
}

}  // namespace
