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
  uint64_t bytes = 0;        // body bytes received
  double seconds = 0;        // the transfer itself, without the pause
  std::string lastAddress;   // after redirects
};

// Streams the address into `target`, a file the caller created and owns,
// from its current position on. Progress goes to control.onPercent as it
// arrives. On failure errorText is replaced by the library's description;
// on success it is left as it was. Ends with a pause of 1000 ms (cut short
// by the cancel signal). Redirects of an https:// address stay on HTTPS.
DownloadResult DownloadFile(const std::string& address, HANDLE target, std::string& errorText,
                            const TransferControl& control, DownloadFacts* facts = nullptr);
