/*
 * Pins down how the text of layout attributes becomes numbers, rectangles, colours, name and value
 * pairs, and image descriptions. The parsers of rectangles, edges, sizes and bools return their
 * result directly and have no way to report bad text, while those of integers, colours, lists and
 * images return success and write through a pointer. The forms nest: a value taken from an
 * attribute list can itself be an image description, whose source, dest and corner are again lists
 * of numbers. Each test builds its own data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "kit/layout/attribute_list.h"
#include "kit/layout/attribute_values.h"
#include "kit/layout/image_description.h"

namespace {

bool Same(const kit::Edges& a, const kit::Edges& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(AttributeValues, Rects) {
  struct Case {
    const char* text;
    kit::Edges expected;
  } cases[] = {
      {"0,11,656,37", {0, 11, 656, 37}},
      {"15,0", {15, 0, 0, 0}},          // missing numbers are 0
      {"0,-12,0,0", {0, -12, 0, 0}},    // negative text padding
      {"1,2,3,4,5", {1, 2, 3, 4}},      // extra numbers ignored
      {"", {0, 0, 0, 0}},
      // Beyond 32 bits: the nearest end of the range, on every platform.
      {"2147483647,-2147483648,2147483648,-2147483649", {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}},
      {"99999999999999999999999,1", {INT32_MAX, 1, 0, 0}},
  };
  // A failed Same shows only false, so the text is printed to tell which row broke.
  for (const auto& c : cases) EXPECT_TRUE(Same(kit::ParseRect(c.text), c.expected)) << c.text;
}

// Only a lone number spreads to all sides. Two numbers are read by position, so "1,2" is left 1,
// top 2 and 0 for the rest.
TEST(AttributeValues, EdgesAcceptOneNumberForAllSides) {
  EXPECT_TRUE(Same(kit::ParseEdges("1"), kit::Edges{1, 1, 1, 1}));
  EXPECT_TRUE(Same(kit::ParseEdges("1,2,3,4"), kit::Edges{1, 2, 3, 4}));
  EXPECT_TRUE(Same(kit::ParseEdges("1,2"), kit::Edges{1, 2, 0, 0}));
}

TEST(AttributeValues, SizeBoolInt) {
  const kit::Extent s = kit::ParseSize("658,357");
  EXPECT_EQ(s.cx, 658);
  EXPECT_EQ(s.cy, 357);
  EXPECT_TRUE(kit::ParseBool("true"));
  EXPECT_TRUE(kit::ParseBool("TRUE"));
  EXPECT_TRUE(kit::ParseBool("1"));
  EXPECT_FALSE(kit::ParseBool("false"));
  // Only "true", in either case, and "1" are seen to count as true; other words are false, not an
  // error.
  EXPECT_FALSE(kit::ParseBool("yes"));
  EXPECT_FALSE(kit::ParseBool(""));
  int v = 7;
  EXPECT_TRUE(kit::ParseInt(" -12 ", &v));
  EXPECT_EQ(v, -12);
  EXPECT_FALSE(kit::ParseInt("12px", &v));
  EXPECT_FALSE(kit::ParseInt("", &v));
  // Both refusals above left the -12 of the earlier success in place, so a caller can set a
  // default before the call and keep it when the text is bad.
  EXPECT_EQ(v, -12);
  EXPECT_TRUE(kit::ParseInt("4294967298", &v));  // not wrapped round to 2
  EXPECT_EQ(v, INT_MAX);
  // Out of range still counts as success, with the nearest limit as the value; false is kept for
  // text that is not a number.
  EXPECT_TRUE(kit::ParseInt("-99999999999999999999", &v));
  EXPECT_EQ(v, INT_MIN);
}

// A colour needs the # and then six or eight hex digits of either case. With eight, alpha comes
// first: "#80ff0000" is red at alpha 0x80. Seven digits are refused, not padded.
TEST(AttributeValues, Colors) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t argb;
  } cases[] = {
      {"#FF2C8FFF", true, 0xFF2C8FFF},
      {"#80ff0000", true, 0x80FF0000},
      {"#2C8FFF", true, 0xFF2C8FFF},  // six digits: opaque
      {"#00000000", true, 0x00000000},
      {"FF2C8FFF", false, 0},
      {"#FF2C8FF", false, 0},
      {"#GG000000", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    // A start value that no row expects, so a parser that returned true without writing would
    // fail, even for "#00000000".
    uint32_t argb = 0x12345678;
    EXPECT_EQ(kit::ParseColor(c.text, &argb), c.ok) << c.text;
    // After a refusal the content of argb is left open.
    if (c.ok) {
      EXPECT_EQ(argb, c.argb) << c.text;
    }
  }
}

TEST(AttributeList, PairsWithEitherQuoteAndNestedQuotes) {
  kit::AttributeList pairs;
  ASSERT_TRUE(kit::ParseAttributeList(
      "width=\"8\" showbutton1='true'  thumbnormalimage=\"file='scroll.png' source='0,8,8,25' "
      "corner='5,5,5,5'\"",
      &pairs));
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>("width", "8")));
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>("showbutton1", "true")));
  // A value ends at the kind of quote that opened it, so the single quotes inside survive and the
  // text can go to ParseImageDescription as it is.
  EXPECT_EQ(pairs[2].second, "file='scroll.png' source='0,8,8,25' corner='5,5,5,5'");
}

TEST(AttributeList, StopsAtMalformedPairKeepingEarlierOnes) {
  // In turn: a name without a value, a value without quotes, a quote never closed, and a value
  // without a name.
  const char* bad[] = {"a=\"1\" b", "a=\"1\" b=2", "a=\"1\" b=\"unterminated", "=\"x\""};
  for (const char* text : bad) {
    kit::AttributeList pairs;
    EXPECT_FALSE(kit::ParseAttributeList(text, &pairs)) << text;
    // rfind from position 0 matches only at the start of the text. It picks the three rows that
    // begin with a good pair; the last row has none to keep.
    if (std::string(text).rfind("a=", 0) == 0) {
      ASSERT_EQ(pairs.size(), 1u) << text;
      EXPECT_EQ(pairs[0].second, "1");
    }
  }
  kit::AttributeList empty;
  // Blank text is a valid list of no pairs, unlike a malformed one.
  EXPECT_TRUE(kit::ParseAttributeList("   ", &empty));
  EXPECT_TRUE(empty.empty());
}

TEST(ImageDescription, BareFileName) {
  kit::ImageDescription d;
  ASSERT_TRUE(kit::ParseImageDescription("bg0.png", &d));
  EXPECT_EQ(d.file, "bg0.png");
  // The flags tell a missing rectangle from one given as zeros. The corner has no flag here: left
  // out, it is simply 0 on all sides.
  EXPECT_FALSE(d.hasDest);
  EXPECT_FALSE(d.hasSource);
  EXPECT_TRUE(Same(d.corner, kit::Edges{0, 0, 0, 0}));
}

TEST(ImageDescription, KeyValueForm) {
  kit::ImageDescription d;
  ASSERT_TRUE(kit::ParseImageDescription(
      "file='scroll.png' source='0,8,8,25' corner='5,5,5,5' dest='145,9,153,16' fade='200'", &d));
  EXPECT_EQ(d.file, "scroll.png");
  EXPECT_TRUE(d.hasSource);
  // The numbers are edges, not a position and a size: this source is 8 wide and 17 high.
  EXPECT_TRUE(Same(d.source, kit::Edges{0, 8, 8, 25}));
  EXPECT_TRUE(d.hasDest);
  EXPECT_TRUE(Same(d.dest, kit::Edges{145, 9, 153, 16}));
  EXPECT_TRUE(Same(d.corner, kit::Edges{5, 5, 5, 5}));
}

TEST(ImageDescription, NoFileIsNoImage) {
  kit::ImageDescription d;
  EXPECT_FALSE(kit::ParseImageDescription("", &d));
  EXPECT_FALSE(kit::ParseImageDescription("  ", &d));
  EXPECT_FALSE(kit::ParseImageDescription("dest='1,1,2,2'", &d));
  // An unclosed quote refuses the description even though a file name can be read after it.
  EXPECT_FALSE(kit::ParseImageDescription("file='x.png", &d));
}

}  // namespace
