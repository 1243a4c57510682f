/*
 * Streams one address into an open file handle with a libcurl easy handle and reports how it went.
 * DownloadFile creates the handle, has the options set, runs the transfer and collects the facts
 * while the handle still exists. libcurl calls WriteToFile for each piece of the body and
 * ReportTransferProgress for progress. The first error from any step ends up in one result code,
 * from which the outcome and the error text are derived.
 */
#include "net/download_file.h"

#include <curl/curl.h>

#include <cstdio>
#include <limits>

#include "net/easy_handle.h"
#include "net/system_proxy.h"
#include "net/tls_trust.h"
#include "net/transfer_loop.h"

namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kKeepAliveIdleSeconds = 120;
constexpr long kKeepAliveIntervalSeconds = 60;
// A server that stops sending must not hold an installation forever.
constexpr long kLowSpeedBytesPerSecond = 1;
// Works together with the limit above: a transfer averaging less than 1 byte per second for 60
// seconds is ended by libcurl with its timeout error.
constexpr long kLowSpeedSeconds = 60;
constexpr DWORD kPauseAfterTransferMs = 1000;

// Returning anything but the full count makes the library abandon the
// transfer with its write error.
size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
  const HANDLE file = static_cast<HANDLE>(user);
  const size_t total = size * count;
  size_t written = 0;
  while (written < total) {
    const size_t left = total - written;
    // WriteFile takes a 32-bit count while size_t may be 64 bits wide, so a larger block is
    // written in several rounds.
    const DWORD piece = left > std::numeric_limits<DWORD>::max()
                            ? std::numeric_limits<DWORD>::max()
                            : static_cast<DWORD>(left);
    DWORD n = 0;
    // Inside the loop written is below total, so this return value always signals an error to
    // libcurl. The test for n == 0 prevents an endless loop when a write succeeds without taking
    // any bytes.
    if (!WriteFile(file, data + written, piece, &n, nullptr) || n == 0) return written;
    written += n;
  }
  return total;
}

// Returns the first error of the whole chain. libcurl copies the address but keeps target and
// control as bare pointers, so both must stay valid until the transfer ends.
CURLcode SetDownloadOptions(CURL* h, HANDLE target, const TransferControl& control,
                            const std::string& address) {
  net::OptionSetter set(h);
  set(CURLOPT_WRITEFUNCTION, WriteToFile)(CURLOPT_WRITEDATA, static_cast<void*>(target))
     (CURLOPT_FOLLOWLOCATION, 1L)(CURLOPT_SSL_VERIFYPEER, 1L)(CURLOPT_SSL_VERIFYHOST, 2L)
     (CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs)(CURLOPT_NOSIGNAL, 1L)
     (CURLOPT_TCP_KEEPALIVE, 1L)(CURLOPT_TCP_KEEPIDLE, kKeepAliveIdleSeconds)
     (CURLOPT_TCP_KEEPINTVL, kKeepAliveIntervalSeconds)
     (CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond)(CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  // Arguments of Also are evaluated even when an earlier option has failed; only the first error
  // is kept.
  set.Also(ApplyTransferPolicy(h));
  set.Also(ApplySystemProxy(h, address));
  // An archive asked for over HTTPS is never handed over in the clear.
  if (IsHttpsAddress(address.c_str())) set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  set(CURLOPT_NOPROGRESS, 0L)(CURLOPT_XFERINFOFUNCTION, ReportTransferProgress)
     (CURLOPT_XFERINFODATA, const_cast<TransferControl*>(&control))
     (CURLOPT_URL, address.c_str());
  return set.result();
}

// Also runs after a failed transfer, so the numbers may describe a partial one. A value that
// libcurl cannot supply leaves its field unchanged.
void CollectFacts(CURL* h, DownloadFacts& facts) {
  constexpr double kMicrosecondsPerSecond = 1e6;
  long status = 0;
  if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) facts.httpStatus = status;
  curl_off_t bytes = 0;
  // The count is signed, so it is checked to be positive before the cast to an unsigned type.
  if (curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &bytes) == CURLE_OK && bytes > 0) {
    facts.bytes = static_cast<uint64_t>(bytes);
  }
  curl_off_t microseconds = 0;
  if (curl_easy_getinfo(h, CURLINFO_TOTAL_TIME_T, &microseconds) == CURLE_OK) {
    // For example, 2500000 microseconds become 2.5 seconds.
    facts.seconds = static_cast<double>(microseconds) / kMicrosecondsPerSecond;
  }
  const char* last = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &last) == CURLE_OK && last) {
    // The text belongs to the easy handle and dies with it, hence the copy.
    facts.lastAddress = last;
  }
}

}  // namespace

DownloadResult DownloadFile(const std::string& address, HANDLE target, std::string& errorText,
                            const TransferControl& control, DownloadFacts* facts) {
  // Stays in place when no handle can be created, so that case takes the failure path below.
  CURLcode rc = CURLE_FAILED_INIT;
  {
    net::EasyHandle handle;
    if (handle.get()) {
      rc = SetDownloadOptions(handle.get(), target, control, address);
      if (rc == CURLE_OK) rc = PerformTransfer(handle.get());
      if (facts) CollectFacts(handle.get(), *facts);
    }
  }  // the handle is released before the pause
  DownloadResult result = DownloadResult::kCompleted;
  if (rc != CURLE_OK) {
    errorText = curl_easy_strerror(rc);
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", errorText.c_str());
    // The signal decides, not the error code: any failure while it is raised counts as cancelled,
    // but a transfer that finished first remains completed.
    const bool cancelled = control.cancel && control.cancel->IsRaised();
    result = cancelled ? DownloadResult::kCancelled : DownloadResult::kFailed;
  }
  if (control.cancel) {
    control.cancel->WaitFor(kPauseAfterTransferMs);
  } else {
    Sleep(kPauseAfterTransferMs);
  }
  return result;
}
