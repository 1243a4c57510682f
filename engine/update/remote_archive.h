#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "net/range_answer.h"
#include "net/range_request.h"
#include "win/cancel_signal.h"

// One range request as the log tells it.
struct RangeNote {
  std::string range;      // "bytes=..."
  long status = 0;        // 0 when no answer came
  uint64_t bytes = 0;     // body bytes taken
  std::string outcome;    // "exact", "whole archive", "refused: ...", the library's error
  bool newConnection = false;  // not carried by a kept-alive connection
};

enum class PartResult {
  kExact,      // the bytes asked, of the entity first seen
  kWhole,      // the server answered with the whole archive (kept in the file, when complete)
  kRefused,    // anything else: an answer not as asked, a failed transfer
  kCancelled,
};

// The product archive on the download server, read part by part with
// single-range requests over one kept-alive connection. The first answer
// fixes the entity (its size and validator); every later part must be of
// that very entity, exactly as asked. A part cut short is asked again for
// its rest, as a cut download is.
class RemoteArchive {
 public:
  // onBytes: the body bytes of each part as they come; onWholePercent: how
  // much of a whole archive sent instead has come.
  RemoteArchive(const std::string& address, const win::CancelSignal* cancel,
                std::function<void(const RangeNote&)> onRequest,
                std::function<void(uint64_t bytes)> onBytes,
                std::function<void(int percent)> onWholePercent);

  // The last kDirectoryTailSize bytes into `tail` (the whole archive when it
  // is shorter): a suffix range, or, where suffix ranges are refused, the
  // first byte for the size and then the tail by its offset. A whole answer
  // instead goes to `file` from its start; kWhole once it is complete.
  PartResult FetchTail(uint64_t tailSize, std::string& tail, HANDLE file);
  // The archive's bytes [first, end) into `out`.
  PartResult FetchPart(uint64_t first, uint64_t end, std::string& out);
  // The same into `file` (emptied first).
  PartResult FetchPart(uint64_t first, uint64_t end, HANDLE file);

  const EntityFacts& entity() const { return entity_; }
  int requests() const { return requests_; }
  uint64_t received() const { return received_; }
  // Why the last part was refused, for the log.
  const std::string& refusal() const { return refusal_; }

 private:
  PartResult Fetch(uint64_t first, uint64_t end, const RangeSink& sink);
  PartResult WholeInto(const RangeOutcome& outcome);
  RangeOutcome Ask(const std::string& range, const std::string& ifRange,
                   const RangeHeadCheck& check, const RangeSink& sink);
  PartResult Refuse(const std::string& why);

  RangeClient client_;
  const win::CancelSignal* cancel_;
  std::function<void(const RangeNote&)> onRequest_;
  std::function<void(uint64_t)> onBytes_;
  std::function<void(int)> onWholePercent_;
  EntityFacts entity_;
  int requests_ = 0;
  uint64_t received_ = 0;
  std::string refusal_;
};
