#include "net/transfer_loop.h"

namespace {

// The longest wait for socket activity; libcurl shortens it to its own
// timers (time-outs, progress, retries).
constexpr int kLongestWaitMs = 1000;

// Owns a multi handle with one easy handle attached for its lifetime.
class SingleTransfer {
 public:
  explicit SingleTransfer(CURL* easy) : easy_(easy), multi_(curl_multi_init()) {
    attached_ = multi_ && curl_multi_add_handle(multi_, easy_) == CURLM_OK;
  }
  ~SingleTransfer() {
    if (attached_) curl_multi_remove_handle(multi_, easy_);
    if (multi_) curl_multi_cleanup(multi_);
  }
  SingleTransfer(const SingleTransfer&) = delete;
  SingleTransfer& operator=(const SingleTransfer&) = delete;

  bool attached() const { return attached_; }
  CURLM* multi() const { return multi_; }

 private:
  CURL* easy_;
  CURLM* multi_;
  bool attached_ = false;
};

// The easy-interface result for a failure of the multi interface itself,
// as curl_easy_perform reports it.
CURLcode EasyResultOf(CURLMcode code) {
  return code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
}

curl_off_t BytesSoFar(CURL* easy) {
  curl_off_t received = 0;
  curl_off_t sent = 0;
  curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
  curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
  return received + sent;
}

CURLcode FinishedResult(CURLM* multi, CURL* easy) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
      return message->data.result;
    }
  }
  return CURLE_FAILED_INIT;
}

}  // namespace

CURLcode PerformTransfer(CURL* easy) {
  SingleTransfer transfer(easy);
  if (!transfer.attached()) return CURLE_OUT_OF_MEMORY;
  curl_off_t lastCount = -1;
  for (;;) {
    int running = 0;
    const CURLMcode performed = curl_multi_perform(transfer.multi(), &running);
    if (performed != CURLM_OK) return EasyResultOf(performed);
    if (!running) break;
    const curl_off_t count = BytesSoFar(easy);
    if (count != lastCount) {
      lastCount = count;
      continue;
    }
    const CURLMcode waited = curl_multi_poll(transfer.multi(), nullptr, 0, kLongestWaitMs, nullptr);
    if (waited != CURLM_OK) return EasyResultOf(waited);
  }
  return FinishedResult(transfer.multi(), easy);
}
