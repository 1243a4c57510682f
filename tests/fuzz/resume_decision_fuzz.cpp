// Answer heads as a server may send them, read for resuming a download: a
// range answer continues the body only when it names exactly the rest of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/answer_headers.h"
#include "net/resume_decision.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  AnswerHeaders headers;
  size_t start = 0;
  while (start < input.size()) {
    const size_t end = input.find('\n', start);
    headers.Take(input.substr(start, end == std::string::npos ? end : end + 1 - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  RangeAsked asked;
  asked.held = 400;
  asked.total = 1000;
  asked.validator = IfRangeValidator(headers.etag(), headers.lastModified());
  RangeAnswer answer;
  answer.status = 206;
  answer.contentRange = headers.contentRange();
  answer.etag = headers.etag();
  if (JudgeResumedAnswer(asked, answer) == ResumedAnswer::kContinues) {
    const ContentRange range = ParseContentRange(answer.contentRange);
    if (!range.valid || range.first != 400 || range.last != 999 || range.total != 1000) {
      __builtin_trap();
    }
  }
  return 0;
}
