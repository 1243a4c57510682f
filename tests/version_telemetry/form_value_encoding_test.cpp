/*
 * Checks the escaping of form values, and the shortening of values that are already escaped, on
 * plain strings.
 */
#include "net/form_value_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodeFormValue, EscapesOnlyFieldBreakingAndControlBytes) {
  const struct {
    // These are std::string and not char pointers, so that a row can hold the zero byte that must
    // become %00.
    std::string value, expected;
  } cases[] = {
      {"success", "success"},
      {"download error [file no exist]", "download error [file no exist]"},
      {"C:\\Users\\me\\Temp\\x.zip (1)", "C:\\Users\\me\\Temp\\x.zip (1)"},
      {"a&status=0", "a%26status%3D0"},
      {"50%+1", "50%25%2B1"},
      {std::string("\r\n\t\x01\x7F", 5), "%0D%0A%09%01%7F"},
      {std::string("\0", 1), "%00"},
      {"\xC4\xE9", "\xC4\xE9"},  // ANSI letters stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeFormValue(c.value), c.expected) << c.value;
}

TEST(TruncateEncodedValue, NeverSplitsAnEscape) {
  const std::string encoded = "ab%26cd";
  EXPECT_EQ(TruncateEncodedValue(encoded, 100), encoded);
  EXPECT_EQ(TruncateEncodedValue(encoded, 7), encoded);
  EXPECT_EQ(TruncateEncodedValue(encoded, 6), "ab%26c");
  EXPECT_EQ(TruncateEncodedValue(encoded, 5), "ab%26");
  // A plain cut at 4 would leave "ab%2", so the whole escape is dropped and the result is shorter
  // than the limit.
  EXPECT_EQ(TruncateEncodedValue(encoded, 4), "ab");
  EXPECT_EQ(TruncateEncodedValue(encoded, 3), "ab");
  EXPECT_EQ(TruncateEncodedValue(encoded, 2), "ab");
  EXPECT_EQ(TruncateEncodedValue("%26", 1), "");
  EXPECT_EQ(TruncateEncodedValue("abc", 0), "");
}

}  // namespace
