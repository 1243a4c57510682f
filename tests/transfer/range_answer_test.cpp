// Whether an answer is exactly the part asked, of the entity first seen.
#include "net/range_answer.h"

#include <gtest/gtest.h>

namespace {

PartAnswer Answer(long status, const char* range, const char* etag = "\"v1\"",
                  const char* lastModified = "", const char* coding = "") {
  PartAnswer a;
  a.status = status;
  a.contentRange = range;
  a.etag = etag;
  a.lastModified = lastModified;
  a.contentEncoding = coding;
  return a;
}

TEST(RangeAnswer, APartIsExactlyTheBytesAskedOfTheSameEntity) {
  EntityFacts tagged{1000, "\"v1\"", "Mon, 01 Jan 2024 00:00:00 GMT"};
  EntityFacts dated{1000, "", "Mon, 01 Jan 2024 00:00:00 GMT"};
  const struct {
    const char* label;
    const EntityFacts& entity;
    PartAnswer answer;
    PartVerdict verdict;
  } cases[] = {
      {"exact", tagged, Answer(206, "bytes 100-199/1000"), PartVerdict::kExact},
      {"whole instead", tagged, Answer(200, ""), PartVerdict::kWhole},
      {"another first byte", tagged, Answer(206, "bytes 101-199/1000"), PartVerdict::kRefused},
      {"more than asked", tagged, Answer(206, "bytes 100-299/1000"), PartVerdict::kRefused},
      {"another total", tagged, Answer(206, "bytes 100-199/1001"), PartVerdict::kRefused},
      {"no Content-Range", tagged, Answer(206, ""), PartVerdict::kRefused},
      {"another ETag", tagged, Answer(206, "bytes 100-199/1000", "\"v2\""), PartVerdict::kRefused},
      {"no ETag where there was one", tagged, Answer(206, "bytes 100-199/1000", ""),
       PartVerdict::kRefused},
      {"recoded", tagged, Answer(206, "bytes 100-199/1000", "\"v1\"", "", "gzip"),
       PartVerdict::kRefused},
      {"identity is no coding", tagged, Answer(206, "bytes 100-199/1000", "\"v1\"", "", "identity"),
       PartVerdict::kExact},
      {"same date", dated, Answer(206, "bytes 100-199/1000", "", "Mon, 01 Jan 2024 00:00:00 GMT"),
       PartVerdict::kExact},
      {"another date", dated,
       Answer(206, "bytes 100-199/1000", "", "Tue, 02 Jan 2024 00:00:00 GMT"),
       PartVerdict::kRefused},
      {"no date where there was one", dated, Answer(206, "bytes 100-199/1000", ""),
       PartVerdict::kRefused},
      {"refusal", tagged, Answer(416, "bytes */1000"), PartVerdict::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(JudgePart(c.entity, 100, 199, c.answer), c.verdict);
  }
  EXPECT_EQ(PartValidator(tagged), "\"v1\"");
  EXPECT_EQ(PartValidator(dated), "Mon, 01 Jan 2024 00:00:00 GMT");
}

TEST(RangeAnswer, TheFirstPartFixesTheEntity) {
  const struct {
    const char* label;
    uint64_t suffix, first, last;
    PartAnswer answer;
    PartVerdict verdict;
    uint64_t total;
    const char* validator;
  } cases[] = {
      {"suffix", 65557, 0, 0, Answer(206, "bytes 934443-999999/1000000"), PartVerdict::kExact,
       1000000, "\"v1\""},
      {"suffix of a short archive", 65557, 0, 0, Answer(206, "bytes 0-999/1000"),
       PartVerdict::kExact, 1000, "\"v1\""},
      {"suffix not at the end", 65557, 0, 0, Answer(206, "bytes 0-65556/1000000"),
       PartVerdict::kRefused, 0, ""},
      {"suffix shorter than asked", 65557, 0, 0, Answer(206, "bytes 999000-999999/1000000"),
       PartVerdict::kRefused, 0, ""},
      {"first byte", 0, 0, 0, Answer(206, "bytes 0-0/1000000"), PartVerdict::kExact, 1000000,
       "\"v1\""},
      {"first byte, wrong one", 0, 0, 0, Answer(206, "bytes 1-1/1000000"), PartVerdict::kRefused,
       0, ""},
      {"weak tag, a date", 0, 0, 0,
       Answer(206, "bytes 0-0/10", "W/\"v1\"", "Mon, 01 Jan 2024 00:00:00 GMT"),
       PartVerdict::kExact, 10, "Mon, 01 Jan 2024 00:00:00 GMT"},
      {"weak tag only", 0, 0, 0, Answer(206, "bytes 0-0/10", "W/\"v1\""), PartVerdict::kRefused,
       0, ""},
      {"no validator", 0, 0, 0, Answer(206, "bytes 0-0/10", ""), PartVerdict::kRefused, 0, ""},
      {"whole", 65557, 0, 0, Answer(200, ""), PartVerdict::kWhole, 0, ""},
      {"compressed", 65557, 0, 0, Answer(206, "bytes 0-9/10", "\"v1\"", "", "br"),
       PartVerdict::kRefused, 0, ""},
      {"suffix refused", 65557, 0, 0, Answer(416, "bytes */10"), PartVerdict::kRefused, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const FirstPart part = JudgeFirstPart(c.suffix, c.first, c.last, c.answer);
    EXPECT_EQ(part.verdict, c.verdict);
    if (c.verdict == PartVerdict::kExact) {
      EXPECT_EQ(part.entity.total, c.total);
      EXPECT_EQ(PartValidator(part.entity), c.validator);
    }
  }
}

}  // namespace
