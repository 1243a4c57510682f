#include "net/body_transfer.h"

#include <limits>

#include "net/archive_transfer_options.h"
#include "net/easy_handle.h"
#include "net/transfer_loop.h"
#include "win/file_writes.h"

namespace {

constexpr double kMicrosecondsPerSecond = 1e6;

// What the library's callbacks of one transfer share.
struct TransferState {
  CURL* handle;
  const BodyRequest& request;
  BodyFile& file;
  const TransferControl& control;
  BodyProgress& progress;
  BodyOutcome& outcome;
  uint64_t base = 0;  // bytes before this answer's body in the entity
  // What this answer's body may still write: a continuation stops at the
  // entity's last byte; other answers end where the library ends them.
  uint64_t room = std::numeric_limits<uint64_t>::max();
};

// Drops every body byte after the first `held`.
bool CutBackTo(BodyFile& file, uint64_t held) {
  LARGE_INTEGER end;
  end.QuadPart = file.origin.QuadPart + static_cast<LONGLONG>(held);
  if (!SetFilePointerEx(file.handle, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.handle)) {
    return false;
  }
  file.held = held;
  return true;
}

// Decides, once the final answer's head is in, where its body goes.
bool Judge(TransferState& state) {
  BodyOutcome& outcome = state.outcome;
  if (outcome.judged || !state.request.range) return true;
  outcome.judged = true;
  curl_easy_getinfo(state.handle, CURLINFO_RESPONSE_CODE, &outcome.status);
  RangeAnswer answer;
  answer.status = outcome.status;
  answer.contentRange = outcome.headers.contentRange();
  answer.etag = outcome.headers.etag();
  answer.lastModified = outcome.headers.lastModified();
  curl_off_t length = -1;
  if (curl_easy_getinfo(state.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
    answer.length = length;
  }
  outcome.verdict = JudgeResumedAnswer(*state.request.range, answer);
  switch (outcome.verdict) {
    case ResumedAnswer::kContinues:
      state.base = state.file.held;
      state.room = RestLength(*state.request.range);
      return true;
    case ResumedAnswer::kStartsOver:
      state.base = 0;
      return CutBackTo(state.file, 0);
    case ResumedAnswer::kRefused:
      return false;
  }
  return false;
}

// A continuation whose body runs past its range is not the part it named:
// it is refused, and what it wrote is cut off again.
size_t Overran(TransferState& state) {
  state.outcome.verdict = ResumedAnswer::kRefused;
  state.outcome.overran = true;
  CutBackTo(state.file, state.base);  // refused even where the file cannot be cut
  return 0;
}

// Returning anything but the full count makes the library abandon the
// transfer with its write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const size_t total = size * count;
  if (!Judge(state)) return 0;
  if (total > state.room) return Overran(state);
  if (!win::WriteAll(state.file.handle, data, total)) return 0;
  state.room -= total;
  state.file.held += total;
  state.outcome.received += total;
  return total;
}

size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const size_t total = size * count;
  state.outcome.headers.Take(std::string(data, total));
  return total;
}

int ReportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto& state = *static_cast<TransferState*>(user);
  if (state.control.cancel && state.control.cancel->IsRaised()) return kTransferAbandon;
  // A range answer's share is known only once it has been judged.
  if (state.request.range && !state.outcome.judged) return kTransferContinue;
  if (received <= 0) return kTransferContinue;
  const uint64_t held = state.base + static_cast<uint64_t>(received);
  if (state.request.range && state.outcome.verdict == ResumedAnswer::kContinues) {
    // The entity's size, also where the answer has no length of its own.
    state.progress.Report(held, state.request.range->total);
  } else if (total > 0) {
    state.progress.Report(held, state.base + static_cast<uint64_t>(total));
  }
  return kTransferContinue;
}

CURLcode SetOptions(CURL* h, TransferState& state, net::HeaderList& headers) {
  const BodyRequest& request = state.request;
  net::OptionSetter set(h);
  set(CURLOPT_WRITEFUNCTION, WriteBody)(CURLOPT_WRITEDATA, static_cast<void*>(&state))
     (CURLOPT_HEADERFUNCTION, TakeHeader)(CURLOPT_HEADERDATA, static_cast<void*>(&state));
  set.Also(ApplyArchiveTransferOptions(h, request.address, request.httpsOnly,
                                       request.stallSeconds));
  if (request.range) {
    const std::string from = std::to_string(request.range->held) + "-";
    set(CURLOPT_RANGE, from.c_str());  // the library copies the text
    if (!headers.append("If-Range: " + request.range->validator)) {
      set.Also(CURLE_OUT_OF_MEMORY);
    }
    set(CURLOPT_HTTPHEADER, headers.get());
  }
  set(CURLOPT_NOPROGRESS, 0L)(CURLOPT_XFERINFOFUNCTION, ReportProgress)
     (CURLOPT_XFERINFODATA, static_cast<void*>(&state))(CURLOPT_URL, request.address.c_str());
  return set.result();
}

void CollectFacts(CURL* h, BodyOutcome& outcome) {
  long status = 0;
  if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) outcome.status = status;
  curl_off_t length = -1;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
    outcome.announcedLength = length;
  }
  curl_off_t microseconds = 0;
  if (curl_easy_getinfo(h, CURLINFO_TOTAL_TIME_T, &microseconds) == CURLE_OK) {
    outcome.seconds = static_cast<double>(microseconds) / kMicrosecondsPerSecond;
  }
  const char* reached = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &reached) == CURLE_OK && reached) {
    outcome.reachedAddress = reached;
  }
}

}  // namespace

void BodyProgress::Report(uint64_t held, uint64_t total) {
  if (!onPercent_ || total == 0) return;
  const int percent =
      static_cast<int>(static_cast<double>(held) * 100.0 / static_cast<double>(total));
  if (percent > highest_) highest_ = percent;
  onPercent_(highest_);
}

BodyOutcome TransferBody(const BodyRequest& request, BodyFile& file,
                         const TransferControl& control, BodyProgress& progress) {
  BodyOutcome outcome;
  net::EasyHandle handle;
  if (!handle.get()) return outcome;
  TransferState state{handle.get(), request, file, control, progress, outcome};
  net::HeaderList headers;
  outcome.result = SetOptions(handle.get(), state, headers);
  if (outcome.result == CURLE_OK) outcome.result = PerformTransfer(handle.get());
  // An answer whose body never came, or was empty, is judged too: it may be
  // a refusal, or a continuation that brought nothing.
  long status = 0;
  curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status != 0 && !Judge(state) && outcome.result == CURLE_OK) {
    outcome.result = CURLE_WRITE_ERROR;
  }
  CollectFacts(handle.get(), outcome);
  return outcome;
}
