#include <gtest/gtest.h>

#include <cstdint>

#include "kit/layout/text_layout.h"
#include "kit/layout/text_markup.h"

namespace {

// Every character is 10 wide (bold 12); lines are 20 high.
kit::TextExtent Measure(const std::wstring& text, const kit::TextStyle& style) {
  // The width is a plain product, so a text of one style measures the same whole or in pieces:
  // "hello" is 50 wide, and a bold "cd" is 24.
  return kit::TextExtent{static_cast<int32_t>(text.size()) * (style.bold ? 12 : 10), 20};
}

std::vector<kit::TextFragment> Layout(const std::wstring& text, kit::Edges box, kit::HAlign a,
                                      kit::VAlign v, bool wrap, bool markup = false) {
  kit::TextBoxOptions o;
  o.align = a;
  o.valign = v;
  o.wrap = wrap;
  auto runs = markup ? kit::ParseMarkup(text) : kit::PlainRuns(text);
  return kit::LayoutText(runs, box, o, Measure);
}

TEST(TextMarkup, TagsChangeTheStyleOfRuns) {
  // A tag ends the current run and changes the style of those after it, while {n} becomes a run of
  // its own. That gives a, bold, the space, red, the break and u: six runs.
  auto runs = kit::ParseMarkup(L"a{b}bold{/b} {c #FFFF0000}red{/c}{n}{u}u{/u}");
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].text, L"a");
  EXPECT_EQ(runs[1].text, L"bold");
  EXPECT_TRUE(runs[1].style.bold);
  EXPECT_EQ(runs[2].text, L" ");
  EXPECT_FALSE(runs[2].style.bold);
  EXPECT_EQ(runs[3].text, L"red");
  EXPECT_TRUE(runs[3].style.hasColor);
  EXPECT_EQ(runs[3].style.color, 0xFFFF0000u);
  EXPECT_TRUE(runs[4].lineBreak);
  EXPECT_TRUE(runs[5].style.underline);
  // The colour must end at {/c} and not leak into later runs.
  EXPECT_FALSE(runs[5].style.hasColor);
}

TEST(TextMarkup, TextWithoutMarkupIsOneRunAndUnknownBracesStay) {
  auto plain = kit::ParseMarkup(L"Do you want to exit setup now? ");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, L"Do you want to exit setup now? ");
  // Neither {y}, which is no known tag, nor {b, which lacks its closing brace, may vanish or split
  // the run.
  auto braces = kit::ParseMarkup(L"x {y} {b");
  ASSERT_EQ(braces.size(), 1u);
  EXPECT_EQ(braces[0].text, L"x {y} {b");
  // A valid tag this time, but PlainRuns must leave it as text.
  auto literal = kit::PlainRuns(L"{b}");
  ASSERT_EQ(literal.size(), 1u);
  EXPECT_EQ(literal[0].text, L"{b}");
}

TEST(TextLayout, SingleLineAlignment) {
  kit::Edges box{0, 0, 200, 40};
  // "hello" is 50 by 20 in a box of 200 by 40. Centred, it starts at (200 - 50) / 2 = 75 and (40 -
  // 20) / 2 = 10; at the right and bottom, at 200 - 50 = 150 and 40 - 20 = 20.
  struct Case {
    kit::HAlign a;
    kit::VAlign v;
    long x, y;
  } cases[] = {
      {kit::HAlign::kLeft, kit::VAlign::kTop, 0, 0},
      {kit::HAlign::kCenter, kit::VAlign::kCenter, 75, 10},
      {kit::HAlign::kRight, kit::VAlign::kBottom, 150, 20},
  };
  for (const auto& c : cases) {
    auto f = Layout(L"hello", box, c.a, c.v, false);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].x, c.x);
    EXPECT_EQ(f[0].y, c.y);
  }
}

TEST(TextLayout, WithoutWrapOneLineOverflows) {
  // The 19 characters are 190 wide and the box only 50, yet the text must stay whole and start at
  // the box's left edge.
  auto f = Layout(L"a long line of text", kit::Edges{10, 0, 60, 20}, kit::HAlign::kLeft, kit::VAlign::kTop, false);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].text, L"a long line of text");
  EXPECT_EQ(f[0].x, 10);
}

TEST(TextLayout, WrapBreaksAtSpaces) {
  // 100 wide: "one two " is 80, "three" would make 130.
  auto f = Layout(L"one two three four", kit::Edges{0, 0, 100, 100}, kit::HAlign::kLeft, kit::VAlign::kTop, true);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].text, L"one two ");
  EXPECT_EQ(f[0].y, 0);
  // "three four" is exactly 100 wide, so a line that just fills the box must not wrap.
  EXPECT_EQ(f[1].text, L"three four");
  EXPECT_EQ(f[1].y, 20);
}

// Spaces that end a text or a line count neither in wrapping nor in
// alignment (characters are 10 wide).
TEST(TextLayout, TrailingSpacesNeitherWrapNorShiftTheLine) {
  // The entries of lines and xs belong together, one pair for each expected fragment. Positions
  // ignore the trailing spaces: "ab " counts as 20 wide, so in a box of 100 it starts at (100 -
  // 20) / 2 = 40 when centred and at 80 when right-aligned.
  struct Case {
    const wchar_t* text;
    int32_t boxWidth;
    kit::HAlign align;
    bool wrap;
    std::vector<std::wstring> lines;
    std::vector<int32_t> xs;
  } cases[] = {
      // "aaaa bbbb" is 90: it fits in 90 with or without its trailing space.
      {L"aaaa bbbb", 90, kit::HAlign::kLeft, true, {L"aaaa bbbb"}, {0}},
      {L"aaaa bbbb ", 90, kit::HAlign::kLeft, true, {L"aaaa bbbb "}, {0}},
      {L"aaaa bbbb   ", 90, kit::HAlign::kLeft, true, {L"aaaa bbbb   "}, {0}},
      // The space between two words still counts when the second follows.
      {L"aaaa bbbb", 85, kit::HAlign::kLeft, true, {L"aaaa ", L"bbbb"}, {0, 0}},
      // Centred and right-aligned: placed by the visible characters.
      {L"ab ", 100, kit::HAlign::kCenter, false, {L"ab "}, {40}},
      {L"ab ", 100, kit::HAlign::kRight, false, {L"ab "}, {80}},
      {L"aaaa bbbb ", 60, kit::HAlign::kCenter, true, {L"aaaa ", L"bbbb "}, {10, 10}},
      // A long word with a space after it breaks, and keeps the space last.
      {L"abcdefg ", 50, kit::HAlign::kRight, true, {L"abcde", L"fg "}, {0, 30}},
  };
  for (const auto& c : cases) {
    auto f = Layout(c.text, kit::Edges{0, 0, c.boxWidth, 100}, c.align, kit::VAlign::kTop, c.wrap);
    // This check is fatal because the loop below uses the fragment index on lines and xs.
    ASSERT_EQ(f.size(), c.lines.size()) << testing::PrintToString(std::wstring(c.text));
    for (size_t i = 0; i < f.size(); ++i) {
      EXPECT_EQ(f[i].text, c.lines[i]) << i;
      EXPECT_EQ(f[i].x, c.xs[i]) << testing::PrintToString(std::wstring(c.text)) << " line " << i;
    }
  }
}

TEST(TextLayout, WrapCentresTheBlockVertically) {
  auto f = Layout(L"one two three four", kit::Edges{0, 0, 100, 100}, kit::HAlign::kLeft, kit::VAlign::kCenter, true);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].y, 30);  // two lines of 20 in 100
}

TEST(TextLayout, WordLongerThanTheBoxBreaksBetweenCharacters) {
  // Five characters of 10 fill the width of 50, so the 12 split into 5, 5 and 2. The third line
  // starts at 2 * 20 = 40.
  auto f = Layout(L"abcdefghijkl", kit::Edges{0, 0, 50, 100}, kit::HAlign::kLeft, kit::VAlign::kTop, true);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].text, L"abcde");
  EXPECT_EQ(f[1].text, L"fghij");
  EXPECT_EQ(f[2].text, L"kl");
  EXPECT_EQ(f[2].y, 40);
}

TEST(TextLayout, MarkupRunsFollowEachOtherAndBreakLines) {
  // Wrapping is off, so only {n} starts a new line, and it leaves no fragment itself. "cd" follows
  // the two plain characters at 2 * 10 = 20; "ef" goes back to x 0, one line height down.
  auto f = Layout(L"ab{b}cd{/b}{n}ef", kit::Edges{0, 0, 200, 100}, kit::HAlign::kLeft, kit::VAlign::kTop,
                  false, true);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].x, 0);
  EXPECT_EQ(f[1].text, L"cd");
  EXPECT_EQ(f[1].x, 20);
  EXPECT_EQ(f[2].text, L"ef");
  EXPECT_EQ(f[2].x, 0);
  EXPECT_EQ(f[2].y, 20);
}

// A box as wide as the whole 32-bit range still centres; places beyond it
// stop at its ends.
TEST(TextLayout, BoxesAtTheEndsOfTheRange) {
  // The width of this box, 2^32 - 1, does not fit in 32 bits, so the centring has to be worked out
  // in a wider type.
  auto centred = Layout(L"ab", kit::Edges{INT32_MIN, 0, INT32_MAX, 100}, kit::HAlign::kCenter,
                        kit::VAlign::kCenter, false);
  ASSERT_EQ(centred.size(), 1u);
  EXPECT_EQ(centred[0].x, -11);  // INT32_MIN + (2^32 - 1 - 20) / 2
  EXPECT_EQ(centred[0].y, 40);
  // The second line would start at INT32_MAX - 5 + 20. It must stop at INT32_MAX and not wrap
  // round to a negative place.
  auto beyond = Layout(L"ab{n}cd", kit::Edges{INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX},
                       kit::HAlign::kLeft, kit::VAlign::kTop, false, true);
  ASSERT_EQ(beyond.size(), 2u);
  EXPECT_EQ(beyond[1].y, INT32_MAX);
}

TEST(TextLayout, EmptyTextPlacesNothing) {
  // The result is no fragment at all, rather than one with an empty text.
  EXPECT_TRUE(Layout(L"", kit::Edges{0, 0, 10, 10}, kit::HAlign::kLeft, kit::VAlign::kTop, true).empty());
}

}  // namespace
