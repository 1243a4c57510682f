// Answer heads as a server may send them, read for resuming a download: the
// first answer's head names the version, a second head answers the range
// request, and it continues the body only when it names exactly the rest of
// that very version.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/answer_headers.h"
#include "net/resume_decision.h"

namespace {

constexpr uint64_t kHeld = 400;
constexpr uint64_t kTotal = 1000;
const char kLengthField[] = "Content-Length:";

// The Content-Length of a head as the library would count it: the last such
// field, -1 when there is none.
int64_t LengthOf(const std::string& line, int64_t sofar) {
  const std::string name(kLengthField);
  if (line.compare(0, name.size(), name) != 0) return sofar;
  return std::strtoll(line.c_str() + name.size(), nullptr, 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  AnswerHeaders first;
  AnswerHeaders second;
  int64_t length = -1;
  int heads = 0;
  size_t start = 0;
  while (start < input.size()) {
    const size_t end = input.find('\n', start);
    const std::string line =
        input.substr(start, end == std::string::npos ? end : end + 1 - start);
    if (line.compare(0, 5, "HTTP/") == 0) ++heads;
    if (heads <= 1) {
      first.Take(line);
    } else {
      second.Take(line);
      length = LengthOf(line, length);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  RangeAsked asked;
  asked.held = kHeld;
  asked.total = kTotal;
  asked.validator = IfRangeValidator(first.etag(), first.lastModified());
  RangeAnswer answer;
  answer.status = 206;
  answer.contentRange = second.contentRange();
  answer.etag = second.etag();
  answer.lastModified = second.lastModified();
  answer.length = length;
  if (JudgeResumedAnswer(asked, answer) == ResumedAnswer::kContinues) {
    const ContentRange range = ParseContentRange(answer.contentRange);
    if (!range.valid || range.first != kHeld || range.last != kTotal - 1 ||
        range.total != kTotal) {
      __builtin_trap();
    }
    if (answer.length >= 0 && static_cast<uint64_t>(answer.length) != RestLength(asked)) {
      __builtin_trap();
    }
    // Only the version held: the same strong tag, else the same date.
    if (asked.validator.empty() ||
        (asked.validator != answer.etag && asked.validator != answer.lastModified)) {
      __builtin_trap();
    }
  }
  return 0;
}
