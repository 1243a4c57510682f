/*
 * Checks, with plain values and no network, the decisions around resuming a broken download. One
 * function picks the validator to send, one judges the answer against what was asked, and one
 * tells how many bytes are still due. The header reader is tested apart: it takes raw lines one at
 * a time and keeps state between them, which a new status line clears. A wrong verdict would join
 * bytes of two versions into one file, so the refused cases outnumber the accepted ones.
 */
#include "net/resume_decision.h"

#include <gtest/gtest.h>

#include <string>

#include "net/answer_headers.h"

namespace {

// A 206 continues only if validator, range, total and length all agree with the request. A 200
// starts over even under another tag, since it brings a whole body that needs nothing held before.
// 416 and 503 are refused.
TEST(ResumeDecision, OnlyTheExactRestOfTheSameEntityContinues) {
  const std::string tag = "\"v1\"";
  const std::string date = "Tue, 15 Dec 2026 10:00:00 GMT";
  const std::string later = "Wed, 16 Dec 2026 10:00:00 GMT";
  // Stands for an answer without Content-Length, which is accepted. Zero is a real length and is
  // refused, as the row "empty body" shows.
  constexpr int64_t kNoLength = -1;
  const struct {
    const char* label;
    // The validator sent decides which field must match. After a tag, a changed date does not
    // matter; after a date, a tag that is now present does not matter. Naming only the other kind
    // is a refusal.
    std::string validator;
    long status;
    const char* contentRange;
    std::string etag;
    std::string lastModified;
    // When given, it must equal the size of the range: 400-999 is 999 - 400 + 1 = 600 bytes, so
    // 599 and 700 are both refused.
    int64_t length;
    ResumedAnswer verdict;
  } cases[] = {
      {"the rest", tag, 206, "bytes 400-999/1000", tag, "", kNoLength, ResumedAnswer::kContinues},
      {"the rest, by date", date, 206, "bytes 400-999/1000", "", date, kNoLength,
       ResumedAnswer::kContinues},
      {"by tag, another date", tag, 206, "bytes 400-999/1000", tag, later, kNoLength,
       ResumedAnswer::kContinues},
      {"by date, a tag now too", date, 206, "bytes 400-999/1000", tag, date, kNoLength,
       ResumedAnswer::kContinues},
      {"unit in capitals", tag, 206, "BYTES 400-999/1000", tag, "", kNoLength,
       ResumedAnswer::kContinues},
      {"Content-Length of the rest", tag, 206, "bytes 400-999/1000", tag, "", 600,
       ResumedAnswer::kContinues},
      {"another tag", tag, 206, "bytes 400-999/1000", "\"v2\"", "", kNoLength,
       ResumedAnswer::kRefused},
      {"weak form of the tag", tag, 206, "bytes 400-999/1000", "W/\"v1\"", "", kNoLength,
       ResumedAnswer::kRefused},
      {"by tag, no validator named", tag, 206, "bytes 400-999/1000", "", "", kNoLength,
       ResumedAnswer::kRefused},
      {"by tag, only a date named", tag, 206, "bytes 400-999/1000", "", date, kNoLength,
       ResumedAnswer::kRefused},
      {"by date, another date", date, 206, "bytes 400-999/1000", "", later, kNoLength,
       ResumedAnswer::kRefused},
      {"by date, no validator named", date, 206, "bytes 400-999/1000", "", "", kNoLength,
       ResumedAnswer::kRefused},
      {"by date, only a tag named", date, 206, "bytes 400-999/1000", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"Content-Length beyond the range", tag, 206, "bytes 400-999/1000", tag, "", 700,
       ResumedAnswer::kRefused},
      {"Content-Length short of the range", tag, 206, "bytes 400-999/1000", tag, "", 599,
       ResumedAnswer::kRefused},
      {"empty body", tag, 206, "bytes 400-999/1000", tag, "", 0, ResumedAnswer::kRefused},
      {"starts later", tag, 206, "bytes 401-999/1000", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"starts earlier", tag, 206, "bytes 399-999/1000", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"another total", tag, 206, "bytes 400-1000/1001", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"stops short", tag, 206, "bytes 400-998/1000", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"unknown total", tag, 206, "bytes 400-999/*", tag, "", kNoLength, ResumedAnswer::kRefused},
      {"no Content-Range", tag, 206, "", tag, "", kNoLength, ResumedAnswer::kRefused},
      {"trailing text", tag, 206, "bytes 400-999/1000x", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"last before first", tag, 206, "bytes 400-300/1000", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"number too large", tag, 206, "bytes 400-999/99999999999999999999", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"no validator sent", "", 206, "bytes 400-999/1000", "", "", kNoLength,
       ResumedAnswer::kRefused},
      {"whole body", tag, 200, "", "\"v2\"", "", kNoLength, ResumedAnswer::kStartsOver},
      {"range not satisfiable", tag, 416, "bytes */1000", tag, "", kNoLength,
       ResumedAnswer::kRefused},
      {"server error", tag, 503, "", "", "", kNoLength, ResumedAnswer::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row asks the same thing: 400 of 1000 bytes are held, so 400-999/1000 is the one range
    // that fits. Both structs are built anew per row, so no field carries over.
    RangeAsked asked;
    asked.held = 400;
    asked.total = 1000;
    asked.validator = c.validator;
    RangeAnswer answer;
    answer.status = c.status;
    answer.contentRange = c.contentRange;
    answer.etag = c.etag;
    answer.lastModified = c.lastModified;
    answer.length = c.length;
    EXPECT_EQ(JudgeResumedAnswer(asked, answer), c.verdict);
  }
}

// The rest is the total less what is held, 100000 - 40000 = 60000, and it stops at zero.
TEST(ResumeDecision, AContinuationBringsTheRestUpToTheTotal) {
  RangeAsked asked;
  asked.total = 100000;
  asked.held = 40000;
  EXPECT_EQ(RestLength(asked), 60000u);
  asked.held = 100000;
  EXPECT_EQ(RestLength(asked), 0u);
  asked.held = 100001;  // more than the entity: nothing may follow
  // A plain difference would be -1 here, or a huge count in unsigned arithmetic.
  EXPECT_EQ(RestLength(asked), 0u);
}

// The first argument is the tag and the second the date. A tag counts only in its strong, quoted
// form; otherwise the date is used, even when no tag came at all.
TEST(ResumeDecision, StrongTagElseDateNamesTheVersion) {
  const std::string date = "Tue, 15 Dec 2026 10:00:00 GMT";
  EXPECT_EQ(IfRangeValidator("\"v1\"", date), "\"v1\"");
  EXPECT_EQ(IfRangeValidator("W/\"v1\"", date), date);  // weak tags may not ask for ranges
  EXPECT_EQ(IfRangeValidator("v1", date), date);        // not a tag at all
  EXPECT_EQ(IfRangeValidator("", date), date);
  // With a weak tag and no date nothing can name the version. The empty result is the case "no
  // validator sent" above, which is refused even for a fitting range.
  EXPECT_EQ(IfRangeValidator("W/\"v1\"", ""), "");
  EXPECT_EQ(IfRangeValidator("", ""), "");
}

// A redirect's header lines come before those of the final answer. Field names match in any case
// but only as a whole, so X-ETag does not replace the tag, and blanks and the line end are cut
// from the value.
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

  // The checks above would also pass if later fields merely overwrote earlier ones. A status line
  // with no fields after it shows that the old values are dropped.
  headers.Take("HTTP/2 200\r\n");
  EXPECT_EQ(headers.etag(), "");
  EXPECT_EQ(headers.contentRange(), "");
}

}  // namespace
