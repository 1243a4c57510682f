#pragma once
#include <windows.h>

#include <string>

#include "net/transfer_control.h"

enum class DownloadResult {
  kCompleted,  // the library reports the transfer complete, whatever the HTTP status
  kFailed,     // errorText holds the library's description
  kCancelled,  // the control's signal was raised; errorText as for kFailed
};

// Streams the address into `target`, a file the caller created and owns,
// from its current position on. Progress goes to control.onPercent as it
// arrives. On failure errorText is replaced by the library's description;
// on success it is left as it was. Ends with a pause of 1000 ms (cut short
// by the cancel signal). Redirects of an https:// address stay on HTTPS.
DownloadResult DownloadFile(const std::string& address, HANDLE target, std::string& errorText,
                            const TransferControl& control);
