// One whole installation, step by step, on the worker thread.
#include <windows.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/file_size.h"
#include "engine/install.h"
#include "engine/product_identity.h"
#include "engine/random_name.h"
#include "engine/temp_archive.h"
#include "engine/temp_folder.h"
#include "engine/clear_old_installation.h"
#include "engine/registration.h"
#include "engine/shortcuts.h"
#include "engine/terminate_processes.h"
#include "engine/unzip_to_folder.h"
#include "net/http_transfer.h"
#include "net/telemetry.h"
#include "net/version_query.h"

namespace {

const char kSystem[] = "win";
constexpr int kVersionAttempts = 5;
constexpr DWORD kVersionRetryPauseMs = 1000;

int SecondsSince(time_t start) { return static_cast<int>(std::time(nullptr) - start); }

// Asks the version service up to five times; the fallback address after that.
std::string SettleArchiveAddress() {
  std::string address;
  for (int attempts = 0;;) {
    if (QueryVersion(address, ProductIdentity.version) == 0) return address;
    Sleep(kVersionRetryPauseMs);
    if (++attempts == kVersionAttempts) return FallbackArchiveAddress;
  }
}

// Downloads into the temporary archive, once more from the fallback address
// if the first transfer fails.
void DownloadArchive(std::string address, const std::string& path, std::string& errorText) {
  if (DownloadFile(address, path, errorText) == 0) return;
  RemoveTempArchive(path);  // a partial body
  address = FallbackArchiveAddress;
  DownloadFile(address, path, errorText);
}

std::string LastErrorAndSize(const std::string& path) {
  const uint32_t size = FileSizeOf(path);
  const int error = static_cast<int>(GetLastError());
  char text[64];
  std::snprintf(text, sizeof text, "GetLastError():%d size %u", error, size);
  return text;
}

}  // namespace

bool Install::Run(const std::string& productFolder) {
  ReportInstallStart(kSystem);
  const time_t start = std::time(nullptr);
  statusCallback(Started);

  const std::string archiveAddress = SettleArchiveAddress();
  statusCallback(Downloading);

  tempArchivePath = TemporaryFolder() + MakeRandomName(12) + ".zip";
  RemoveTempArchive(tempArchivePath);
  std::string errorText = "download error";
  DownloadArchive(archiveAddress, tempArchivePath, errorText);

  auto failDownload = [&]() {
    statusCallback(DownloadFailed);
    ReportInstallEnd(1, errorText, SecondsSince(start), kSystem);
    return false;
  };
  if (!FileExists(tempArchivePath)) {
    errorText += " [file no exist]";
    return failDownload();
  }

  TerminateProcessesByName(ExecutableFileName());
  TerminateProcessesByName(AdbProcessName);
  ClearOldInstallation(productFolder);
  statusCallback(Unpacking);

  errorText = "unzip error 03";
  if (!FileExists(tempArchivePath)) return failDownload();
  UnzipToFolder(tempArchivePath, productFolder, errorText);

  const std::string executable = ExecutablePathOf(productFolder);
  if (FileExists(executable)) {
    RemoveTempArchive(tempArchivePath);
    statusCallback(Unpacked);
    CreateDesktopShortcut(executable, ProductIdentity.displayName, 0);
    CreateStartMenuShortcut(executable, ProductIdentity.displayName, 0);
    statusCallback(ShortcutsCreated);
    RegisterProduct();
    statusCallback(Finished);
    ReportInstallEnd(0, "success", SecondsSince(start), kSystem);
    return true;
  }

  errorText += LastErrorAndSize(tempArchivePath);
  statusCallback(UnpackFailed);
  ReportInstallEnd(1, errorText, SecondsSince(start), kSystem);
  RemoveTempArchive(tempArchivePath);
  return false;
}
