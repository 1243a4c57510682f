#include <gtest/gtest.h>

#include "kit/window/dialog_builder.h"
#include "kit/drawing/font_table.h"
#include "kit/window/paint_manager.h"
#include "tests/kit/support/test_skin.h"

namespace {

kit::FontSpec Font(int size, bool bold = false) {
  kit::FontSpec f;
  f.face = L"Some Face";
  f.size = size;
  f.bold = bold;
  return f;
}

const kit::FontSpec kFallback = Font(99);

TEST(FontTable, OwnDeclarationsComeBeforeSharedOnes) {
  kit::FontTable own, shared;
  shared.Declare(5, Font(14), false);
  shared.Declare(0, Font(12), true);
  own.Declare(5, Font(20), false);
  EXPECT_EQ(kit::ResolveFont(own, shared, 5, kFallback).size, 20);
  EXPECT_EQ(kit::ResolveFont(kit::FontTable(), shared, 5, kFallback).size, 14);
}

TEST(FontTable, UnknownIdAndNoIdUseTheDefaultFont) {
  kit::FontTable own, shared;
  EXPECT_EQ(kit::ResolveFont(own, shared, -1, kFallback).size, 99);
  shared.Declare(0, Font(12), true);
  shared.Declare(6, Font(25), false);
  EXPECT_EQ(kit::ResolveFont(own, shared, -1, kFallback).size, 12);
  EXPECT_EQ(kit::ResolveFont(own, shared, 42, kFallback).size, 12);
  own.Declare(3, Font(16), true);  // a window's own default wins over the shared one
  EXPECT_EQ(kit::ResolveFont(own, shared, -1, kFallback).size, 16);
}

TEST(FontTable, LaterSharedDeclarationReplacesTheIdAndTheDefault) {
  kit::FontTable shared;
  shared.Declare(0, Font(12), true);
  shared.Declare(1, Font(12, true), false);
  shared.Declare(0, Font(13), true);
  kit::FontTable own;
  EXPECT_EQ(kit::ResolveFont(own, shared, 0, kFallback).size, 13);
  EXPECT_EQ(kit::ResolveFont(own, shared, -1, kFallback).size, 13);
  EXPECT_TRUE(kit::ResolveFont(own, shared, 1, kFallback).bold);
  // Not marked default: the id changes, the default stays.
  shared.Declare(0, Font(30), false);
  EXPECT_EQ(kit::ResolveFont(own, shared, 0, kFallback).size, 30);
  EXPECT_EQ(kit::ResolveFont(own, shared, -1, kFallback).size, 13);
}

// Through layouts: a second window's shared id 0 changes the first window's
// texts, while a font that is not shared stays in its window.
TEST(FontTable, SharedFontOfALaterLayoutReachesEveryWindow) {
  kit::SharedFontTable().Clear();
  const std::string first =
      "<Window size=\"100,100\">"
      "<Font id=\"0\" name=\"Face A\" size=\"12\" default=\"true\" shared=\"true\"/>"
      "<Font id=\"1\" name=\"Face A\" size=\"12\" bold=\"true\" shared=\"true\"/>"
      "<Font id=\"7\" name=\"Own\" size=\"30\" shared=\"false\"/>"
      "<Label name=\"l\"/></Window>";
  const std::string second =
      "<Window size=\"100,100\">"
      "<Font id=\"0\" name=\"Face A\" size=\"13\" default=\"true\" shared=\"true\"/>"
      "<Label name=\"l\"/></Window>";
  kit::CPaintManagerUI a, b;
  kit::CDialogBuilder builder;
  ASSERT_TRUE(builder.CreateFromText(first, nullptr, &a));
  EXPECT_EQ(a.GetFontSpec(0).size, 12);
  EXPECT_EQ(a.GetFontSpec(-1).size, 12);
  EXPECT_EQ(a.GetFontSpec(7).size, 30);
  EXPECT_EQ(a.GetFontSpec(7).face, L"Own");

  ASSERT_TRUE(builder.CreateFromText(second, nullptr, &b));
  EXPECT_EQ(a.GetFontSpec(0).size, 13);
  EXPECT_EQ(a.GetFontSpec(-1).size, 13);
  EXPECT_TRUE(a.GetFontSpec(1).bold);    // the other shared fonts stay
  EXPECT_EQ(b.GetFontSpec(1).size, 12);  // and the second window sees them too
  EXPECT_EQ(b.GetFontSpec(7).size, 13);  // the first window's own font is not shared
  kit::SharedFontTable().Clear();
}

}  // namespace
