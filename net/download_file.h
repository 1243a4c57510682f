#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "net/transfer_control.h"

enum class DownloadResult {
  kCompleted,  // the library reports the transfer complete, whatever the HTTP status
  kFailed,     // errorText holds the library's description
  kCancelled,  // the control's signal was raised; errorText as for kFailed
};

// What a transfer came to, for the log.
struct DownloadFacts {
  long httpStatus = 0;       // of the last answer; 0 when none arrived
  uint64_t bytes = 0;        // body bytes received, over every request
  double seconds = 0;        // the requests themselves, without pauses
  std::string lastAddress;   // after redirects
  int resumptions = 0;       // requests for the rest of a body that ended early
};

// How far one download goes to complete a body that ends early.
struct ResumeLimits {
  // Requests for the rest, each only after one that brought new bytes.
  int resumptions = 5;
  // No data for this long ends a transfer (and, if it can be, resumes it).
  // The library averages its speed over about five seconds, so a stall is
  // noticed that much later: some 20 s of silence in all.
  long stallSeconds = 15;
  // Before each request for the rest.
  DWORD pauseMs = 1000;
};

// Streams the address into `target`, a file the caller created and owns,
// from its current position on. Progress goes to control.onPercent as it
// arrives, never backwards. A body that ends early (the connection cut, a
// short body, a stall) is completed by range requests to the address the
// transfer reached, if the first answer named its version (ETag or
// Last-Modified); only the rest of the very same file is appended, and a
// server that answers with the whole body replaces what was there. Each such
// request is reported to control.onResumption. On failure errorText is
// replaced by the library's description; on success it is left as it was.
// Ends with a pause of 1000 ms (cut short by the cancel signal). Redirects
// of an https:// address stay on HTTPS.
DownloadResult DownloadFile(const std::string& address, HANDLE target, std::string& errorText,
                            const TransferControl& control, DownloadFacts* facts = nullptr,
                            const ResumeLimits& limits = ResumeLimits());
