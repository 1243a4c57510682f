#pragma once
#include <curl/curl.h>

#include <functional>

#include "win/cancel_signal.h"

// What the caller of a transfer can see and stop while it runs.
struct TransferControl {
  std::function<void(int percent)> onPercent;  // download percentage, 0-100
  const win::CancelSignal* cancel = nullptr;   // raised: the transfer is abandoned
};

// libcurl's progress callback for a TransferControl: reports the percentage
// of a known total and abandons the transfer once the signal is raised.
int ReportTransferProgress(void* control, curl_off_t total, curl_off_t received, curl_off_t,
                           curl_off_t);

// True when an https:// address (case-insensitively, as libcurl reads it).
bool IsHttpsAddress(const char* address);
