#pragma once

// Codes a run reports to its observer, in the order a run sends them.
enum class InstallStatus : int {
  Started = 1,
  Downloading = 2,
  Unpacking = 3,
  Unpacked = 4,
  ShortcutsCreated = 5,
  // Between Unpacking and Unpacked: other programs hold files the switch
  // must move, and the run waits for them.
  WaitingForFilesInUse = 6,
  Finished = 10,
  DownloadFailed = -2,
  UnpackFailed = -3,
};

// How a run ended.
enum class InstallOutcome { kFinished, kDownloadFailed, kUnpackFailed, kCancelled };

// Download percentage as the progress bar shows it: 5 to 85.
int DisplayedDownloadPercent(int percent);
