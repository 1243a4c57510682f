#include "net/resume_decision.h"

#include <gtest/gtest.h>

#include <string>

#include "net/answer_headers.h"

namespace {

TEST(ResumeDecision, OnlyTheExactRestOfTheSameEntityContinues) {
  const std::string tag = "\"v1\"";
  const std::string date = "Tue, 15 Dec 2026 10:00:00 GMT";
  const struct {
    const char* label;
    uint64_t held;
    std::string validator;
    long status;
    const char* contentRange;
    std::string etag;
    ResumedAnswer verdict;
  } cases[] = {
      {"the rest", 400, tag, 206, "bytes 400-999/1000", tag, ResumedAnswer::kContinues},
      {"the rest, no tag repeated", 400, tag, 206, "bytes 400-999/1000", "",
       ResumedAnswer::kContinues},
      {"the rest, by date", 400, date, 206, "bytes 400-999/1000", "", ResumedAnswer::kContinues},
      {"unit in capitals", 400, tag, 206, "BYTES 400-999/1000", tag, ResumedAnswer::kContinues},
      {"another tag", 400, tag, 206, "bytes 400-999/1000", "\"v2\"", ResumedAnswer::kRefused},
      {"starts later", 400, tag, 206, "bytes 401-999/1000", tag, ResumedAnswer::kRefused},
      {"starts earlier", 400, tag, 206, "bytes 399-999/1000", tag, ResumedAnswer::kRefused},
      {"another total", 400, tag, 206, "bytes 400-1000/1001", tag, ResumedAnswer::kRefused},
      {"stops short", 400, tag, 206, "bytes 400-998/1000", tag, ResumedAnswer::kRefused},
      {"unknown total", 400, tag, 206, "bytes 400-999/*", tag, ResumedAnswer::kRefused},
      {"no Content-Range", 400, tag, 206, "", tag, ResumedAnswer::kRefused},
      {"trailing text", 400, tag, 206, "bytes 400-999/1000x", tag, ResumedAnswer::kRefused},
      {"last before first", 400, tag, 206, "bytes 400-300/1000", tag, ResumedAnswer::kRefused},
      {"number too large", 400, tag, 206, "bytes 400-999/99999999999999999999", tag,
       ResumedAnswer::kRefused},
      {"no validator sent", 400, "", 206, "bytes 400-999/1000", "", ResumedAnswer::kRefused},
      {"whole body", 400, tag, 200, "", "\"v2\"", ResumedAnswer::kStartsOver},
      {"range not satisfiable", 400, tag, 416, "bytes */1000", tag, ResumedAnswer::kRefused},
      {"server error", 400, tag, 503, "", "", ResumedAnswer::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RangeAsked asked;
    asked.held = c.held;
    asked.total = 1000;
    asked.validator = c.validator;
    RangeAnswer answer;
    answer.status = c.status;
    answer.contentRange = c.contentRange;
    answer.etag = c.etag;
    EXPECT_EQ(JudgeResumedAnswer(asked, answer), c.verdict);
  }
}

TEST(ResumeDecision, StrongTagElseDateNamesTheVersion) {
  const std::string date = "Tue, 15 Dec 2026 10:00:00 GMT";
  EXPECT_EQ(IfRangeValidator("\"v1\"", date), "\"v1\"");
  EXPECT_EQ(IfRangeValidator("W/\"v1\"", date), date);  // weak tags may not ask for ranges
  EXPECT_EQ(IfRangeValidator("v1", date), date);        // not a tag at all
  EXPECT_EQ(IfRangeValidator("", date), date);
  EXPECT_EQ(IfRangeValidator("W/\"v1\"", ""), "");
  EXPECT_EQ(IfRangeValidator("", ""), "");
}

TEST(AnswerHeaders, KeepsTheFinalAnswersFields) {
  AnswerHeaders headers;
  for (const char* line : {"HTTP/1.1 302 Found\r\n", "ETag: \"redirect\"\r\n",
                           "Content-Range: bytes 0-1/2\r\n", "\r\n", "HTTP/1.1 206 Partial\r\n",
                           "etag:   \"v1\" \r\n", "LAST-MODIFIED: Tue, 15 Dec 2026 10:00:00 GMT\r\n",
                           "Content-Range: bytes 5-9/10\r\n", "X-ETag: no\r\n", "\r\n"}) {
    headers.Take(line);
  }
  EXPECT_EQ(headers.etag(), "\"v1\"");
  EXPECT_EQ(headers.lastModified(), "Tue, 15 Dec 2026 10:00:00 GMT");
  EXPECT_EQ(headers.contentRange(), "bytes 5-9/10");

  headers.Take("HTTP/2 200\r\n");
  EXPECT_EQ(headers.etag(), "");
  EXPECT_EQ(headers.contentRange(), "");
}

}  // namespace
