#pragma once
#include <cstdint>
#include <string>

// Whether the answer to a range request continues the body already held.
// The rest is asked for with "Range: bytes=<held>-" and "If-Range:
// <validator>"; only an answer that provably carries the rest of the same
// entity may be appended, so two different files are never spliced. A
// server may ignore If-Range, so the answer itself must name the version
// held: a 206 carries the validators a 200 would.

// "bytes <first>-<last>/<total>" of a Content-Range field.
struct ContentRange {
  bool valid = false;
  uint64_t first = 0;
  uint64_t last = 0;
  uint64_t total = 0;
};
ContentRange ParseContentRange(const std::string& field);

// A strong entity tag is a quoted string; a weak one starts with W/.
bool IsStrongTag(const std::string& etag);

// The If-Range validator for an answer's fields: its ETag when that is a
// strong one (a weak tag may not be used for a range), else its
// Last-Modified date; "" when it has neither, and then the body cannot be
// resumed.
std::string IfRangeValidator(const std::string& etag, const std::string& lastModified);

enum class ResumedAnswer {
  kContinues,   // 206 with exactly the rest of the same entity: append
  kStartsOver,  // 200: the whole entity (changed or range not supported): replace
  kRefused,     // anything else: nothing of it may be kept
};

// What was asked for and what the first answer promised.
struct RangeAsked {
  uint64_t held = 0;     // bytes already in the file
  uint64_t total = 0;    // the entity's size as first announced
  std::string validator; // sent as If-Range
};

// What the answer said.
struct RangeAnswer {
  long status = 0;
  std::string contentRange;
  std::string etag;
  std::string lastModified;
  int64_t length = -1;  // its Content-Length; negative when it has none
};

// A 206 continues only when its Content-Range is exactly the rest
// (held-(total-1)/total), its Content-Length (if any) that many bytes, and
// it names the validator asked with: the same ETag for a strong tag, else
// the same Last-Modified. A body that runs past the range is no
// continuation either; that is seen only as it arrives (RestLength).
ResumedAnswer JudgeResumedAnswer(const RangeAsked& asked, const RangeAnswer& answer);

// The body bytes a continuing answer may bring: the rest up to the total.
uint64_t RestLength(const RangeAsked& asked);
