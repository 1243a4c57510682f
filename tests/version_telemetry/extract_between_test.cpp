#include "net/extract_between.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::string text, begin, end, expected;
};

TEST(ExtractBetween, TakesTextBetweenFirstBeginAndNextEnd) {
  const Case cases[] = {
      {"a[bc]d[e]", "[", "]", "bc"},
      {"a[bc]d[e]", "]", "[", "d"},
      {"a[bc]d[e]", "[", "x", ""},
      {"a[bc]d[e]", "x", "]", ""},
      {"a[]b", "[", "]", ""},
      // The end marker is looked for only after the begin marker.
      {"]a[b]", "[", "]", "b"},
      // Markers may overlap in their characters; the end search starts after the begin.
      {"{\"code\":0,\"x\":1}", "{\"code\":", ",", "0"},
      {"\"durl\":\"", "\"durl\":\"", "\"", ""},
      {"", "[", "]", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractBetween(c.text, c.begin, c.end), c.expected)
        << c.text << " between " << c.begin << " and " << c.end;
  }
}

TEST(ExtractBetween, StopsAtTheFirstZeroByte) {
  const std::string text("a[b\0c]d[e]", 10);
  EXPECT_EQ(ExtractBetween(text, "[", "]"), "");
  const std::string hidden("x\0[y]", 5);
  EXPECT_EQ(ExtractBetween(hidden, "[", "]"), "");
}

}  // namespace
