#include "engine/update/remote_archive.h"

#include <limits>

#include "net/transfer_ended_early.h"
#include "win/file_writes.h"

namespace {

// Requests for the rest of a part cut short, each only after one that
// brought new bytes, with a pause before each.
constexpr int kPartResumptions = 5;
constexpr DWORD kResumePauseMs = 1000;
constexpr uint64_t kPercent = 100;

std::string RangeText(uint64_t first, uint64_t last) {
  return std::to_string(first) + "-" + std::to_string(last);
}

RangeSink IntoFile(HANDLE file) {
  return [file](const char* data, size_t length) { return win::WriteAll(file, data, length); };
}

RangeSink IntoText(std::string& out) {
  return [&out](const char* data, size_t length) {
    out.append(data, length);
    return true;
  };
}

const char* VerdictText(PartVerdict verdict) {
  switch (verdict) {
    case PartVerdict::kExact: return "exact";
    case PartVerdict::kWhole: return "whole archive";
    case PartVerdict::kRefused: break;
  }
  return "refused";
}

}  // namespace

RemoteArchive::RemoteArchive(const std::string& address, const win::CancelSignal* cancel,
                             std::function<void(const RangeNote&)> onRequest,
                             std::function<void(uint64_t bytes)> onBytes,
                             std::function<void(int percent)> onWholePercent)
    : client_(address, cancel),
      cancel_(cancel),
      onRequest_(std::move(onRequest)),
      onBytes_(std::move(onBytes)),
      onWholePercent_(std::move(onWholePercent)) {}

RangeOutcome RemoteArchive::Ask(const std::string& range, const std::string& ifRange,
                                const RangeHeadCheck& check, const RangeSink& sink) {
  RangeSink counted = [&](const char* data, size_t length) {
    if (!sink(data, length)) return false;
    if (onBytes_) onBytes_(length);
    return true;
  };
  PartVerdict verdict = PartVerdict::kRefused;
  RangeHeadCheck judged = [&](const RangeHead& head, uint64_t& allowed) {
    const bool taken = check(head, allowed);
    verdict = taken ? (head.answer.status == 200 ? PartVerdict::kWhole : PartVerdict::kExact)
                    : PartVerdict::kRefused;
    return taken;
  };
  const RangeOutcome outcome = client_.Get(range, ifRange, judged, counted);
  ++requests_;
  received_ += outcome.received;
  RangeNote note;
  note.range = "bytes=" + range;
  note.status = outcome.status;
  note.bytes = outcome.received;
  note.newConnection = outcome.connectionsOpened > 0;
  if (outcome.status == 0) {
    note.outcome = std::string("no answer: ") + curl_easy_strerror(outcome.result);
  } else if (outcome.refused) {
    note.outcome = "refused (Content-Range \"" + outcome.answer.contentRange + "\", ETag " +
                   (outcome.answer.etag.empty() ? "none" : outcome.answer.etag) +
                   (outcome.answer.contentEncoding.empty()
                        ? std::string()
                        : ", Content-Encoding " + outcome.answer.contentEncoding) +
                   ")";
  } else {
    note.outcome = VerdictText(verdict);
    if (outcome.result != CURLE_OK) {
      note.outcome += std::string(", ended early: ") + curl_easy_strerror(outcome.result);
    }
  }
  if (onRequest_) onRequest_(note);
  return outcome;
}

PartResult RemoteArchive::Refuse(const std::string& why) {
  refusal_ = why;
  return cancel_ && cancel_->IsRaised() ? PartResult::kCancelled : PartResult::kRefused;
}

PartResult RemoteArchive::WholeInto(const RangeOutcome& outcome) {
  if (outcome.cancelled) return PartResult::kCancelled;
  if (outcome.result != CURLE_OK) return Refuse("the whole archive came instead and was cut short");
  return PartResult::kWhole;
}

PartResult RemoteArchive::FetchTail(uint64_t tailSize, std::string& tail, HANDLE file) {
  // The head decides where the body goes: a part into the tail, a whole
  // archive into the file.
  FirstPart first;
  bool whole = false;
  uint64_t wholeLength = 0;
  uint64_t wholeHeld = 0;
  RangeSink sink = [&](const char* data, size_t length) {
    if (!whole) {
      tail.append(data, length);
      return true;
    }
    if (!win::WriteAll(file, data, length)) return false;
    wholeHeld += length;
    if (onWholePercent_ && wholeLength > 0) {
      onWholePercent_(static_cast<int>(wholeHeld * kPercent / wholeLength));
    }
    return true;
  };
  auto judgeFirst = [&](uint64_t suffix, uint64_t from, uint64_t to) {
    return [&, suffix, from, to](const RangeHead& head, uint64_t& allowed) {
      first = JudgeFirstPart(suffix, from, to, head.answer);
      whole = first.verdict == PartVerdict::kWhole;
      if (whole) {
        wholeLength = head.length >= 0 ? static_cast<uint64_t>(head.length) : 0;
        allowed = head.length >= 0 ? static_cast<uint64_t>(head.length)
                                   : std::numeric_limits<uint64_t>::max();
        return win::EmptyFile(file);
      }
      allowed = first.last - first.first + 1;
      return first.verdict == PartVerdict::kExact;
    };
  };
  RangeOutcome outcome = Ask("-" + std::to_string(tailSize), "", judgeFirst(tailSize, 0, 0), sink);
  if (whole) return WholeInto(outcome);
  if (outcome.cancelled) return PartResult::kCancelled;
  if (outcome.refused && first.verdict == PartVerdict::kExact) {
    return Refuse("an answer ran past the part asked");
  }
  if (outcome.status != 0 && outcome.refused) {
    // Some servers take no suffix ranges: the first byte tells the size.
    tail.clear();
    outcome = Ask("0-0", "", judgeFirst(0, 0, 0), sink);
    if (whole) return WholeInto(outcome);
    if (outcome.cancelled) return PartResult::kCancelled;
    if (outcome.result != CURLE_OK || first.verdict != PartVerdict::kExact) {
      return Refuse("the server takes no ranges (HTTP " + std::to_string(outcome.status) + ")");
    }
    entity_ = first.entity;
    tail.clear();
    const uint64_t from = entity_.total > tailSize ? entity_.total - tailSize : 0;
    return FetchPart(from, entity_.total, tail);
  }
  if (outcome.result != CURLE_OK || first.verdict != PartVerdict::kExact) {
    return Refuse(outcome.status == 0 ? std::string("no answer to the first range request")
                                      : "the first range was not answered as asked (HTTP " +
                                            std::to_string(outcome.status) + ")");
  }
  entity_ = first.entity;
  return PartResult::kExact;
}

PartResult RemoteArchive::FetchPart(uint64_t first, uint64_t end, std::string& out) {
  out.clear();
  return Fetch(first, end, IntoText(out));
}

PartResult RemoteArchive::FetchPart(uint64_t first, uint64_t end, HANDLE file) {
  if (!win::EmptyFile(file)) return Refuse("the part cannot be kept: error " + std::to_string(GetLastError()));
  return Fetch(first, end, IntoFile(file));
}

PartResult RemoteArchive::Fetch(uint64_t first, uint64_t end, const RangeSink& sink) {
  if (first >= end || end > entity_.total) return Refuse("a part outside the archive");
  const std::string validator = PartValidator(entity_);
  uint64_t held = 0;
  for (int attempt = 0;; ++attempt) {
    const uint64_t from = first + held;
    PartVerdict verdict = PartVerdict::kRefused;
    auto check = [&](const RangeHead& head, uint64_t& allowed) {
      verdict = JudgePart(entity_, from, end - 1, head.answer);
      allowed = end - from;
      return verdict == PartVerdict::kExact;
    };
    const RangeOutcome outcome = Ask(RangeText(from, end - 1), validator, check, sink);
    held += outcome.received;
    if (outcome.cancelled) return PartResult::kCancelled;
    if (outcome.refused && verdict == PartVerdict::kExact) {
      return Refuse("an answer ran past the part asked");
    }
    if (outcome.result == CURLE_OK && verdict == PartVerdict::kExact && held == end - first) {
      return PartResult::kExact;
    }
    if (outcome.status != 0 && verdict != PartVerdict::kExact) {
      return Refuse(verdict == PartVerdict::kWhole
                        ? "the server sent the whole archive for a part (HTTP 200)"
                        : "a part was not answered exactly as asked (HTTP " +
                              std::to_string(outcome.status) + ", Content-Range \"" +
                              outcome.answer.contentRange + "\")");
    }
    // Cut short: the rest is asked for, as long as each request brings bytes.
    if (!TransferEndedEarly(outcome.result) || outcome.received == 0 ||
        attempt == kPartResumptions) {
      return Refuse(std::string("a part ended at byte ") + std::to_string(from + outcome.received) +
                    ": " + curl_easy_strerror(outcome.result));
    }
    if (cancel_ ? cancel_->WaitFor(kResumePauseMs) : (Sleep(kResumePauseMs), false)) {
      return PartResult::kCancelled;
    }
  }
}
