#pragma once
#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <string>

#include "win/cancel_signal.h"

// One request for the rest of a download that ended early.
struct ResumptionNote {
  uint64_t offset = 0;    // bytes already held, asked to continue from
  long status = 0;        // HTTP status of the answer; 0 when none came
  std::string validator;  // sent as If-Range
  std::string outcome;    // what became of it, in words for a log
};

// What the caller of a transfer can see and stop while it runs.
struct TransferControl {
  std::function<void(int percent)> onPercent;  // download percentage, 0-100
  const win::CancelSignal* cancel = nullptr;   // raised: the transfer is abandoned
  std::function<void(const ResumptionNote&)> onResumption;  // downloads only
};

// What a progress callback answers libcurl: go on, or end the transfer
// (any value but 0 aborts it with CURLE_ABORTED_BY_CALLBACK).
constexpr int kTransferContinue = 0;
constexpr int kTransferAbandon = 1;

// libcurl's progress callback for a TransferControl: reports the percentage
// of a known total and abandons the transfer once the signal is raised.
int ReportTransferProgress(void* control, curl_off_t total, curl_off_t received, curl_off_t,
                           curl_off_t);

// True when an https:// address (case-insensitively, as libcurl reads it).
bool IsHttpsAddress(const char* address);
