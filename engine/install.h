#pragma once
#include <functional>
#include <string>

// Status codes sent through Install::statusCallback, in the order a run sends them.
enum InstallStatus : int {
  Started = 1,
  Downloading = 2,
  Unpacking = 3,
  Unpacked = 4,
  ShortcutsCreated = 5,
  Finished = 10,
  DownloadFailed = -2,
  UnpackFailed = -3,
};

// The process-wide installation object. Its callbacks are called on the
// worker thread; receivers must hand the values to their own thread.
class Install {
 public:
  static Install& Instance();
  virtual ~Install() = default;

  // Takes the raw download percentage (0-100) and reports it scaled to 5-85.
  void OnDownloadProgress(int percent);

  // One whole installation into the product folder; true when it finished.
  bool Run(const std::string& productFolder);

  std::function<void(int, const std::string&)> progressCallback;
  std::function<void(int)> statusCallback;
  std::string tempArchivePath;

 private:
  Install() = default;
  Install(const Install&) = delete;
  Install& operator=(const Install&) = delete;
};

// Download percentage as the progress bar shows it.
int DisplayedDownloadPercent(int percent);
