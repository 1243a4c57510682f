#pragma once
#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <string>

#include "net/range_answer.h"
#include "win/cancel_signal.h"

// The head of one answer to a range request.
struct RangeHead {
  PartAnswer answer;           // status and the fields that judge it
  curl_off_t length = -1;      // Content-Length; -1 when unknown
};

// What one range request came to.
struct RangeOutcome {
  CURLcode result = CURLE_FAILED_INIT;
  long status = 0;            // 0 when no answer came
  PartAnswer answer;
  uint64_t received = 0;      // body bytes taken by the sink
  bool refused = false;       // the head was refused, or the body ran past what it allowed
  bool cancelled = false;
  long connectionsOpened = 0;  // 0 when a kept-alive connection carried it
};

// Decides, once the head of an answer is in, how many body bytes may follow
// (the range it announces); false refuses the body before any of it.
using RangeHeadCheck = std::function<bool(const RangeHead& head, uint64_t& allowed)>;
// Takes body bytes in order; false ends the transfer.
using RangeSink = std::function<bool(const char* data, size_t length)>;

// Single-range GETs of one address, one after the other, on one easy
// handle whose connection and TLS session caches live in a share object:
// every request after the first goes over the kept-alive connection when
// the server allows it. Requests ask for the bytes as they are stored
// (Accept-Encoding: identity), and use the trust, proxy and HTTPS-only
// rules of every other transfer.
class RangeClient {
 public:
  RangeClient(std::string address, const win::CancelSignal* cancel);
  ~RangeClient();
  RangeClient(const RangeClient&) = delete;
  RangeClient& operator=(const RangeClient&) = delete;

  // Asks "Range: bytes=<range>" ("a-b" or "-n"), with If-Range when a
  // validator is given. Some 20 s without data end the transfer.
  RangeOutcome Get(const std::string& range, const std::string& ifRange,
                   const RangeHeadCheck& check, const RangeSink& sink);

 private:
  std::string address_;
  const bool httpsOnly_;
  const win::CancelSignal* cancel_;
  CURLcode setup_ = CURLE_FAILED_INIT;
  CURLSH* share_ = nullptr;
  CURL* handle_ = nullptr;
};
