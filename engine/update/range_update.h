#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "win/cancel_signal.h"

// What an update by ranges is given: where the new archive is, the earlier
// installation, the new tree to build, and the run's archive file, which
// holds one fetched part at a time (or the whole archive, when the server
// sends all of it).
struct RangeUpdateRun {
  std::string address;
  std::string productFolder;
  std::string newTree;
  std::string executableName;
  HANDLE archiveFile = nullptr;
  std::string archivePath;
  const win::CancelSignal* cancel = nullptr;
  std::function<void(int percent)> onPercent;  // 0-100 over the bytes to copy and fetch
  // A line for the log: what happened and its details.
  std::function<void(const std::string& outcome, const std::string& detail)> log;
  // Points where a crash could cut the update in two ("fetch:<n>").
  std::function<void(const std::string& point)> passPoint;
};

enum class RangeUpdateResult {
  kBuilt,         // the new tree holds the whole new archive
  kWholeArchive,  // the server sent the whole archive: the file holds it
  kFallback,      // the whole archive is to be downloaded (the reason is logged)
  kCancelled,
};

// Builds the new installation from the new archive's directory, the
// installed files whose size and CRC-32 match their entries (copied into
// the new tree in one read each) and the other entries' bytes, fetched by
// single-range requests and extracted as a downloaded archive is. Nothing
// outside the new tree and the archive file is written.
RangeUpdateResult UpdateByRanges(const RangeUpdateRun& run);
