#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "win/cancel_signal.h"

// The collected answer body of one request. The caller starts it empty,
// reads data/length afterwards and frees the buffer with ReleaseResponse.
struct HttpResponse {
  char* data = nullptr;
  int32_t length = 0;
  int32_t capacity = 0;
};

inline constexpr int32_t kResponseCapacity = 102400;

struct HttpRequest {
  std::string method;  // "POST" or "post" send the body; anything else is a GET
  std::string address;
  HttpResponse& answer;
  std::vector<std::string> headerLines;
  const char* body = nullptr;
  int32_t bodyLength = 0;
  std::string cookieFile;
  int32_t timeoutSeconds = 0;  // > 0 bounds connecting and the whole transfer
  const win::CancelSignal* cancel = nullptr;  // raised: the request is abandoned
};

// Sends one request and collects up to 102400 bytes of the answer body.
// Returns the library's result code; the HTTP status is not reported.
CURLcode PerformRequest(HttpRequest request);

// Frees the answer buffer and resets the record to (null, 0, 0).
void ReleaseResponse(HttpResponse& response);

// Builds a text from an answer (empty when nothing arrived).
std::string ResponseText(const HttpResponse& response);
