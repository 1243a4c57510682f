/*
 * Sends one HTTP request through a libcurl easy handle and gathers the answer body in a buffer the
 * caller owns. The options are set as one chain that keeps its first failure, and the transfer
 * starts only when the chain succeeded. While it runs, the write callback fills the caller's
 * record through the reference held in the request, so the by-value copy still reaches it.
 */
#include "net/http_transfer.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/easy_handle.h"
#include "net/system_proxy.h"
#include "net/tls_trust.h"
#include "net/transfer_control.h"
#include "net/transfer_loop.h"

namespace {

size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<HttpResponse*>(user);
  const size_t n = size * count;
  if (answer->capacity == 0) {
    answer->data = static_cast<char*>(std::malloc(kResponseCapacity));
    if (!answer->data) return n;  // nothing stored, the transfer goes on
    answer->capacity = kResponseCapacity;
  }
  // A chunk is stored whole or not at all: with 102000 bytes held, 400 more fill the buffer
  // exactly, while 401 are dropped.
  if (static_cast<size_t>(answer->length) + n <= static_cast<size_t>(kResponseCapacity)) {
    std::memcpy(answer->data + answer->length, data, n);
    answer->length += static_cast<int32_t>(n);
  }
  // Dropped bytes are counted too, since a smaller count would make the library end the transfer
  // with a write error.
  return n;
}

bool IsPost(const std::string& method) { return method == "POST" || method == "post"; }

void PrintFailure(CURLcode rc) {
  std::printf("curl_wasy_perform error = %s", curl_easy_strerror(rc));
  std::fflush(stdout);
}

}  // namespace

CURLcode PerformRequest(HttpRequest request) {
  net::EasyHandle handle;
  CURL* h = handle.get();
  if (!h) {
    PrintFailure(CURLE_FAILED_INIT);
    return CURLE_FAILED_INIT;
  }
  net::OptionSetter set(h);
  set(CURLOPT_URL, request.address.c_str());

  net::HeaderList headers;
  bool anyHeader = false;
  for (const std::string& line : request.headerLines) {
    if (line.empty()) continue;
    if (!headers.append(line)) {
      // Recorded as a setup failure, so no request goes out with part of its headers.
      set.Also(CURLE_OUT_OF_MEMORY);
      break;
    }
    anyHeader = true;
  }
  if (anyHeader) set(CURLOPT_HTTPHEADER, headers.get());

  // The library keeps the body pointer without copying, so the caller's bytes must stay valid
  // until this function returns.
  if (IsPost(request.method)) {
    set(CURLOPT_POST, 1L)(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.bodyLength))
       (CURLOPT_POSTFIELDS, request.body);
  } else {
    set(CURLOPT_POST, 0L);
  }
  set(CURLOPT_FOLLOWLOCATION, 1L)(CURLOPT_WRITEFUNCTION, CollectAnswer)
     (CURLOPT_WRITEDATA, &request.answer)(CURLOPT_SSL_VERIFYPEER, 1L)
     (CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.timeoutSeconds > 0) {
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.timeoutSeconds))
       (CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
  }
  if (!request.cookieFile.empty()) set(CURLOPT_COOKIEFILE, request.cookieFile.c_str());
  set.Also(ApplyTransferPolicy(h));
  set.Also(ApplySystemProxy(h, request.address));

  TransferControl control;
  control.cancel = request.cancel;
  if (request.cancel) {
    set(CURLOPT_NOPROGRESS, 0L)(CURLOPT_XFERINFOFUNCTION, ReportTransferProgress)
       (CURLOPT_XFERINFODATA, &control);
  }

  CURLcode rc = set.result();
  if (rc == CURLE_OK) rc = PerformTransfer(h);
  if (rc != CURLE_OK) PrintFailure(rc);
  return rc;
}

void ReleaseResponse(HttpResponse& response) {
  std::free(response.data);
  // After the reset a second release frees null, which does nothing.
  response = HttpResponse{};
}

std::string ResponseText(const HttpResponse& response) {
  if (!response.data || response.length <= 0) return std::string();
  return std::string(response.data, static_cast<size_t>(response.length));
}
