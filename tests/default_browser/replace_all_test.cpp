/*
 * Runs in-place substring replacement over a table: each case copies its text into a std::string,
 * replaces from with to in that copy and compares the whole string. An empty from must change
 * nothing, although an empty string can be found at every position.
 */
#include "desktop/replace_all.h"

#include <gtest/gtest.h>

TEST(ReplaceAll, ReplacesEveryOccurrenceOnce) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
  } cases[] = {
      {"b.exe %1", "%1", "http://x", "b.exe http://x"},
      {"%1 -a %1", "%1", "U", "U -a U"},
      {"%1%1", "%1", "U", "UU"},
      {"no placeholder", "%1", "U", "no placeholder"},
      {"", "%1", "U", ""},
      {"%1", "%1", "%1", "%1"},
      // Inserted text is not scanned again.
      {"a %1 b", "%1", "<%1>", "a <%1> b"},
      {"x", "x", "xx", "xx"},
      // Occurrences do not overlap.
      {"aaa", "aa", "b", "ba"},
      {"%1 end", "%1", "", " end"},
      {"text", "", "U", "text"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceAll(text, c.from, c.to);
    EXPECT_EQ(text, c.result) << "'" << c.text << "' '" << c.from << "' -> '" << c.to << "'";
  }
}
