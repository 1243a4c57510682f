#include "net/download_file.h"

#include <curl/curl.h>

#include <cstdio>

#include "net/body_transfer.h"
#include "net/transfer_ended_early.h"

namespace {

constexpr DWORD kPauseAfterTransferMs = 1000;
constexpr long kHttpOk = 200;

// A whole answer of known size, naming its version, that stopped coming.
bool CanResume(const BodyOutcome& outcome, const RangeAsked& asked) {
  return outcome.status == kHttpOk && outcome.announcedLength > 0 && !asked.validator.empty() &&
         TransferEndedEarly(outcome.result);
}

// What the first answer (or one that starts over) says about the entity.
void RememberEntity(const BodyOutcome& outcome, RangeAsked& asked) {
  asked.total = outcome.announcedLength > 0 ? static_cast<uint64_t>(outcome.announcedLength) : 0;
  asked.validator = IfRangeValidator(outcome.headers.etag(), outcome.headers.lastModified());
}

bool Cancelled(const TransferControl& control) {
  return control.cancel && control.cancel->IsRaised();
}

// Waits, unless the signal is raised meanwhile; true when it was.
bool PauseUnlessCancelled(const TransferControl& control, DWORD milliseconds) {
  if (control.cancel) return control.cancel->WaitFor(milliseconds);
  Sleep(milliseconds);
  return false;
}

std::string Named(const std::string& field) { return field.empty() ? "none" : field; }

std::string OutcomeText(const BodyOutcome& outcome, const BodyFile& file) {
  if (!outcome.judged) return std::string("no answer: ") + curl_easy_strerror(outcome.result);
  std::string text;
  switch (outcome.verdict) {
    case ResumedAnswer::kContinues: text = "continued"; break;
    case ResumedAnswer::kStartsOver: text = "whole body again"; break;
    case ResumedAnswer::kRefused:
      return std::string(outcome.overran ? "refused: a body longer than its range"
                                         : "refused: not the rest of the same file") +
             " (Content-Range \"" + outcome.headers.contentRange() + "\", Content-Length " +
             (outcome.announcedLength < 0 ? std::string("none")
                                          : std::to_string(outcome.announcedLength)) +
             ", ETag " + Named(outcome.headers.etag()) + ", Last-Modified " +
             Named(outcome.headers.lastModified()) + ")";
  }
  if (outcome.result == CURLE_OK) return text + ", complete";
  return text + ", ended at byte " + std::to_string(file.held) + ": " +
         curl_easy_strerror(outcome.result);
}

void Accumulate(const BodyOutcome& outcome, DownloadFacts& facts) {
  if (outcome.status) facts.httpStatus = outcome.status;
  facts.bytes += outcome.received;
  facts.seconds += outcome.seconds;
  if (!outcome.reachedAddress.empty()) facts.lastAddress = outcome.reachedAddress;
}

// Asks for the rest of the body while that can be done and brings new
// bytes; `asked` holds the entity the file holds a part of, and follows an
// answer that starts over. Returns the result the download ends with.
CURLcode Resume(BodyRequest& request, const BodyOutcome& first, RangeAsked& asked,
                BodyFile& file, const TransferControl& control, BodyProgress& progress,
                const ResumeLimits& limits, DownloadFacts& facts) {
  CURLcode result = first.result;
  bool resumable = CanResume(first, asked);
  if (!first.reachedAddress.empty()) request.address = first.reachedAddress;
  // Reached over HTTPS, the rest is not taken in the clear either.
  request.httpsOnly = request.httpsOnly || IsHttpsAddress(request.address.c_str());
  for (int n = 0; resumable && n < limits.resumptions; ++n) {
    // Nothing lies beyond the total to ask for: a body that ended early at
    // its last byte is whole.
    if (file.held >= asked.total) return file.held == asked.total ? CURLE_OK : result;
    if (PauseUnlessCancelled(control, limits.pauseMs)) return CURLE_ABORTED_BY_CALLBACK;
    asked.held = file.held;
    request.range = &asked;
    const BodyOutcome next = TransferBody(request, file, control, progress);
    Accumulate(next, facts);
    ++facts.resumptions;
    if (control.onResumption) {
      ResumptionNote note;
      note.offset = asked.held;
      note.status = next.status;
      note.validator = asked.validator;
      note.outcome = OutcomeText(next, file);
      control.onResumption(note);
    }
    // A refused answer leaves the failure that called for it.
    if (next.judged && next.verdict == ResumedAnswer::kRefused) return result;
    result = next.result;
    if (result == CURLE_OK || Cancelled(control)) return result;
    const bool broughtNewBytes = file.held > asked.held;
    if (next.judged && next.verdict == ResumedAnswer::kStartsOver) {
      RememberEntity(next, asked);
      resumable = CanResume(next, asked) && broughtNewBytes;
    } else {
      resumable = next.judged && TransferEndedEarly(result) && broughtNewBytes;
    }
  }
  return result;
}

}  // namespace

DownloadResult DownloadFile(const std::string& address, HANDLE target, std::string& errorText,
                            const TransferControl& control, DownloadFacts* facts,
                            const ResumeLimits& limits) {
  DownloadFacts collected;
  BodyFile file;
  file.handle = target;
  const LARGE_INTEGER here{};
  SetFilePointerEx(target, here, &file.origin, FILE_CURRENT);
  BodyProgress progress(control.onPercent);
  BodyRequest request;
  request.address = address;
  request.httpsOnly = IsHttpsAddress(address.c_str());
  request.stallSeconds = limits.stallSeconds;

  const BodyOutcome first = TransferBody(request, file, control, progress);
  Accumulate(first, collected);
  RangeAsked entity;
  RememberEntity(first, entity);
  CURLcode rc = first.result;
  if (rc != CURLE_OK && !Cancelled(control)) {
    rc = Resume(request, first, entity, file, control, progress, limits, collected);
  }
  // Complete is the whole entity as announced, never more or less of it.
  if (rc == CURLE_OK && entity.total > 0 && file.held != entity.total) rc = CURLE_PARTIAL_FILE;
  if (facts) *facts = collected;

  DownloadResult result = DownloadResult::kCompleted;
  if (rc != CURLE_OK) {
    errorText = curl_easy_strerror(rc);
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", errorText.c_str());
    result = Cancelled(control) ? DownloadResult::kCancelled : DownloadResult::kFailed;
  }
  PauseUnlessCancelled(control, kPauseAfterTransferMs);
  return result;
}
