#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
};

// Streams the address into a new file at targetPath (created when the first
// byte arrives; a name already taken fails with the write error), reporting
// progress to Install::OnDownloadProgress. 0 when complete; -1 with errorText replaced by
// the library's description otherwise. Always ends with a 1000 ms pause.
int DownloadFile(const std::string& address, const std::string& targetPath,
                 std::string& errorText);

// Sends one request and collects up to 102400 bytes of the answer body.
// Returns the library's result code; the HTTP status is not reported.
int PerformRequest(HttpRequest request);

// Frees the answer buffer and resets the record to (null, 0, 0).
void ReleaseResponse(HttpResponse& response);

// Builds a text from an answer (empty when nothing arrived).
std::string ResponseText(const HttpResponse& response);
