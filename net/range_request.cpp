#include "net/range_request.h"

#include "net/answer_headers.h"
#include "net/archive_transfer_options.h"
#include "net/easy_handle.h"
#include "net/transfer_control.h"
#include "net/transfer_loop.h"

namespace {

// The library averages the speed over about five seconds: some 20 s in all,
// as for a download.
constexpr long kStallSeconds = 15;

struct RequestState {
  CURL* handle;
  const RangeHeadCheck& check;
  const RangeSink& sink;
  const win::CancelSignal* cancel;
  AnswerHeaders headers;
  RangeOutcome& outcome;
  bool judged = false;
  uint64_t allowed = 0;
};

PartAnswer AnswerOf(const AnswerHeaders& headers, long status) {
  PartAnswer answer;
  answer.status = status;
  answer.contentRange = headers.contentRange();
  answer.contentEncoding = headers.contentEncoding();
  answer.etag = headers.etag();
  answer.lastModified = headers.lastModified();
  return answer;
}

// The head is judged once, before the first body byte (or at the end when
// no body came).
bool Judge(RequestState& state) {
  if (state.judged) return !state.outcome.refused;
  state.judged = true;
  RangeHead head;
  curl_easy_getinfo(state.handle, CURLINFO_RESPONSE_CODE, &state.outcome.status);
  head.answer = AnswerOf(state.headers, state.outcome.status);
  curl_easy_getinfo(state.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &head.length);
  state.outcome.answer = head.answer;
  state.outcome.refused = !state.check(head, state.allowed);
  return !state.outcome.refused;
}

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<RequestState*>(user);
  const size_t total = size * count;
  if (!Judge(state)) return 0;
  // More than the range announced is not the range.
  if (total > state.allowed - state.outcome.received) {
    state.outcome.refused = true;
    return 0;
  }
  if (!state.sink(data, total)) return 0;
  state.outcome.received += total;
  return total;
}

size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<RequestState*>(user);
  const size_t total = size * count;
  state.headers.Take(std::string(data, total));
  return total;
}

int WatchCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& state = *static_cast<RequestState*>(user);
  if (state.cancel && state.cancel->IsRaised()) {
    state.outcome.cancelled = true;
    return kTransferAbandon;
  }
  return kTransferContinue;
}

}  // namespace

RangeClient::RangeClient(std::string address, const win::CancelSignal* cancel)
    : address_(std::move(address)),
      httpsOnly_(IsHttpsAddress(address_.c_str())),
      cancel_(cancel),
      share_(curl_share_init()),
      handle_(curl_easy_init()) {
  if (!share_ || !handle_) return;
  // One thread uses the share, so it needs no locks.
  net::OptionSetter set(handle_);
  set.Also(curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT) == CURLSHE_OK
               ? CURLE_OK
               : CURLE_FAILED_INIT);
  set.Also(curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK
               ? CURLE_OK
               : CURLE_FAILED_INIT);
  set.Also(curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) == CURLSHE_OK
               ? CURLE_OK
               : CURLE_FAILED_INIT);
  // What every request of the address shares, the proxy included: finding
  // it may run auto-detection, which is done once, not per range.
  set(CURLOPT_SHARE, share_)(CURLOPT_WRITEFUNCTION, TakeBody)(CURLOPT_HEADERFUNCTION, TakeHeader)
     (CURLOPT_NOPROGRESS, 0L)(CURLOPT_XFERINFOFUNCTION, WatchCancel)
     (CURLOPT_URL, address_.c_str());
  set.Also(ApplyArchiveTransferOptions(handle_, address_, httpsOnly_, kStallSeconds));
  setup_ = set.result();
}

RangeClient::~RangeClient() {
  if (handle_) curl_easy_cleanup(handle_);  // before the share it uses
  if (share_) curl_share_cleanup(share_);
}

RangeOutcome RangeClient::Get(const std::string& range, const std::string& ifRange,
                              const RangeHeadCheck& check, const RangeSink& sink) {
  RangeOutcome outcome;
  if (!handle_ || !share_) return outcome;
  outcome.result = setup_;
  if (outcome.result != CURLE_OK) return outcome;
  RequestState state{handle_, check, sink, cancel_, AnswerHeaders(), outcome};
  net::HeaderList headers;
  net::OptionSetter set(handle_);
  // The stored bytes, not a recoding of them: ranges count those.
  if (!headers.append("Accept-Encoding: identity") ||
      (!ifRange.empty() && !headers.append("If-Range: " + ifRange))) {
    set.Also(CURLE_OUT_OF_MEMORY);
  }
  set(CURLOPT_WRITEDATA, static_cast<void*>(&state))(CURLOPT_HEADERDATA, static_cast<void*>(&state))
     (CURLOPT_XFERINFODATA, static_cast<void*>(&state))(CURLOPT_RANGE, range.c_str())(CURLOPT_HTTPHEADER, headers.get());
  outcome.result = set.result();
  if (outcome.result == CURLE_OK) outcome.result = PerformTransfer(handle_);
  long status = 0;
  curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
  // An answer without a body is judged too: it may refuse.
  if (status != 0 && !Judge(state) && outcome.result == CURLE_OK) outcome.result = CURLE_WRITE_ERROR;
  curl_easy_getinfo(handle_, CURLINFO_NUM_CONNECTS, &outcome.connectionsOpened);
  // Nothing of this request may be used by the next: the header list goes now.
  curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
  return outcome;
}
