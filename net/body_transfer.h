#pragma once
#include <windows.h>
#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <string>

#include "net/answer_headers.h"
#include "net/resume_decision.h"
#include "net/transfer_control.h"

// The download's share of the caller's file: everything from `origin` on.
struct BodyFile {
  HANDLE handle = nullptr;
  LARGE_INTEGER origin{};  // where the body starts in the file
  uint64_t held = 0;       // body bytes written there so far
};

// Percentages of one body that may arrive over several transfers: a
// transfer that starts over does not take the bar back.
class BodyProgress {
 public:
  explicit BodyProgress(const std::function<void(int)>& onPercent) : onPercent_(onPercent) {}
  void Report(uint64_t held, uint64_t total);

 private:
  const std::function<void(int)>& onPercent_;
  int highest_ = 0;
};

// One request of a download.
struct BodyRequest {
  std::string address;
  bool httpsOnly = false;            // redirects may not leave HTTPS
  long stallSeconds = 0;             // no data for this long ends the transfer
  const RangeAsked* range = nullptr; // set: asks for the rest of the body held
};

struct BodyOutcome {
  CURLcode result = CURLE_FAILED_INIT;
  long status = 0;                  // of the final answer; 0 when none came
  AnswerHeaders headers;            // of the final answer
  curl_off_t announcedLength = -1;  // its Content-Length; -1 when unknown
  uint64_t received = 0;            // body bytes that arrived
  std::string reachedAddress;       // after redirects
  double seconds = 0;
  bool judged = false;              // a range answer's head arrived and was judged
  ResumedAnswer verdict = ResumedAnswer::kRefused;
  bool overran = false;             // refused: its body ran past its Content-Range
};

// Runs one request and writes its body to the file: after what it holds
// for a range answer that continues it, from the origin for any other.
// A range answer that does not continue the body is refused before any of
// it is written; one whose body runs past the entity's last byte is refused
// when it does, and the file is cut back to what it held before (either
// way the transfer ends with the library's write error).
BodyOutcome TransferBody(const BodyRequest& request, BodyFile& file,
                         const TransferControl& control, BodyProgress& progress);
