#include "engine/temp_archive.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/archive_check.h"
#include "tests/zip/zip_writer.h"
#include "tests/support/links.h"
#include "tests/support/temp_dir.h"
#include "win/unique_handle.h"

namespace {

// Reads a file that someone holds open for writing.
std::string ReadShared(const std::string& path) {
  win::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
  char buffer[256];
  DWORD n = 0;
  if (!file || !ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) return "<unreadable>";
  return std::string(buffer, n);
}

bool Write(HANDLE file, const std::string& bytes) {
  DWORD n = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
         n == bytes.size();
}

TEST(TempArchive, HeldAgainstEveryoneButReadersAndRemovedThroughItsHandle) {
  TempDir dir;
  const std::string path = dir / "a.zip";
  {
    TempArchive archive;
    ASSERT_TRUE(archive.Create(path));
    ASSERT_TRUE(Write(archive.handle(), "first attempt"));
    ASSERT_TRUE(archive.Truncate());
    ASSERT_TRUE(Write(archive.handle(), "whole"));
    EXPECT_EQ(archive.Size(), 5u);

    // Readers that leave writing to the holder get in; nobody else does.
    EXPECT_EQ(ReadShared(path), "whole");
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(DeleteFileA(path.c_str()));
    EXPECT_FALSE(MoveFileA(path.c_str(), (dir / "moved.zip").c_str()));
    EXPECT_EQ(ReadShared(path), "whole");
  }  // removed when it goes
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(TempArchive, NeverTakesANameThatExists) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "victim.txt", "precious"));
  ASSERT_TRUE(MakeSymbolicLink(dir / "link.zip", dir / "victim.txt", false));
  ASSERT_TRUE(WriteFileBytes(dir / "old.zip", "old content"));
  for (const char* name : {"link.zip", "old.zip", "missing-folder\\a.zip"}) {
    SCOPED_TRACE(name);
    TempArchive archive;
    EXPECT_FALSE(archive.Create(dir / name));
    EXPECT_NE(archive.lastError(), static_cast<DWORD>(ERROR_SUCCESS));
    archive.Remove();
  }
  EXPECT_EQ(ReadFileBytes(dir / "victim.txt"), "precious");
  EXPECT_EQ(ReadFileBytes(dir / "old.zip"), "old content");
}

TEST(RemoveTempArchive, RemovesAPlainFileButNoLinkNorWhatItLeadsTo) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "victim.txt", "precious"));
  ASSERT_TRUE(MakeSymbolicLink(dir / "link.zip", dir / "victim.txt", false));
  ASSERT_TRUE(WriteFileBytes(dir / "stale.zip", "stale"));
  RemoveTempArchive(dir / "link.zip");
  RemoveTempArchive(dir / "stale.zip");
  EXPECT_EQ(ReadFileBytes(dir / "victim.txt"), "precious");
  EXPECT_EQ(GetFileAttributesA((dir / "stale.zip").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(CheckArchive, ProvesWhatTheRunNeedsBeforeChangingAnything) {
  const std::string exe = "Corvanta Chatrion Transfer.exe";
  CraftedEntry huge = File("big.bin", "x");
  huge.declaredSize = int64_t(1) << 50;
  huge.zip64Size = true;
  const std::string good = CraftZip({File(exe, "program"), File("readme.txt", "r")});
  const struct {
    const char* label;
    std::string bytes;
    ArchiveVerdict verdict;
    const char* textStart;
    DWORD lastError;
  } cases[] = {
      {"usable", good, ArchiveVerdict::kUsable, "", ERROR_SUCCESS},
      {"other case", CraftZip({File("corvanta chatrion transfer.EXE", "p")}),
       ArchiveVerdict::kUsable, "", ERROR_SUCCESS},
      {"error page", "<html><body>404 Not Found</body></html>", ArchiveVerdict::kCannotOpen,
       "OpenZip error code 02 ", 0},
      {"cut short", good.substr(0, good.size() - 10), ArchiveVerdict::kCannotOpen,
       "OpenZip error code 02 ", 0},
      {"executable only in a folder", CraftZip({File("bin\\" + exe, "p")}),
       ArchiveVerdict::kNoExecutable, "unzip error 03", ERROR_FILE_NOT_FOUND},
      {"folder named like the executable", CraftZip({File(exe + "/", "")}),
       ArchiveVerdict::kNoExecutable, "unzip error 03", ERROR_FILE_NOT_FOUND},
      {"more than the volume holds", CraftZip({File(exe, "p"), huge}), ArchiveVerdict::kNoRoom,
       "unzip error 03 [disk full]", ERROR_DISK_FULL},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(WriteFileBytes(dir / "a.zip", c.bytes));
    const ArchiveCheck check = CheckArchive(dir / "a.zip", exe, dir.path());
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.errorText.compare(0, std::string(c.textStart).size(), c.textStart), 0)
        << check.errorText;
    if (c.verdict != ArchiveVerdict::kCannotOpen) {
      EXPECT_EQ(check.lastError, c.lastError);
    }
  }
}

}  // namespace
