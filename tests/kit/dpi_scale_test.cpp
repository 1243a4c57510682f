// Layout pixels at a window's scale: lengths, boxes, the choice of art and
// images placed from art drawn at another scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kit/layout/dpi_scale.h"
#include "kit/layout/image_description.h"
#include "kit/layout/image_geometry.h"
#include "kit/layout/layout_geometry.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

bool Same(const kit::Edges& a, const kit::Edges& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(DpiScale, LengthsRoundHalfAwayFromZeroAndSaturate) {
  struct Row {
    int32_t dpi, layout, window;
  } rows[] = {
      {96, 658, 658},   {96, -7, -7},       {96, kMax, kMax},  {96, kMin, kMin},
      {120, 658, 823},  {120, 2, 3},        {120, -2, -3},     {120, 1, 1},  // 2.5 up, -2.5 down, 1.25
      {144, 658, 987},  {144, 357, 536},    {144, 55, 83},     {144, -55, -83},
      {192, 658, 1316}, {192, 357, 714},    {192, kMax, kMax}, {192, kMin, kMin},
      {168, 12, 21},    {0, 40, 40},        {-5, 40, 40},  // no DPI reported: the layout's
      {12, 40, 10},     {100000, 1, 10},    // out of range: brought to a quarter, ten times
  };
  for (const Row& r : rows) {
    EXPECT_EQ(kit::DpiScale(r.dpi).Length(r.layout), r.window) << r.dpi << " dpi, " << r.layout;
  }
}

TEST(DpiScale, EdgesScaleOnTheirOwnSoNeighboursStillMeet) {
  const kit::DpiScale s(144);
  // Two floating children side by side in the layout: [0,15) and [15,31).
  const kit::Edges a = s.Rect(kit::Edges{0, 1, 15, 21});
  const kit::Edges b = s.Rect(kit::Edges{15, 1, 31, 21});
  EXPECT_EQ(a.right, b.left);
  EXPECT_TRUE(Same(a, kit::Edges{0, 2, 23, 32}));  // 1.5 -> 2, 22.5 -> 23, 31.5 -> 32
  kit::ChildBox box;
  box.pos = kit::Edges{10, 20, 30, 40};
  box.fixedWidth = 154;
  box.fixedHeight = 66;
  box.padding = kit::Edges{0, 3, 5, 0};
  box.floating = true;
  const kit::ChildBox scaled = s.Box(box);
  EXPECT_TRUE(scaled.floating);
  EXPECT_TRUE(Same(scaled.pos, kit::Edges{15, 30, 45, 60}));
  EXPECT_EQ(scaled.fixedWidth, 231);
  EXPECT_EQ(scaled.fixedHeight, 99);
  EXPECT_TRUE(Same(scaled.padding, kit::Edges{0, 5, 8, 0}));
  // At 96 DPI a box is what the layout says.
  const kit::ChildBox same = kit::DpiScale().Box(box);
  EXPECT_TRUE(Same(same.pos, box.pos) && Same(same.padding, box.padding));
  EXPECT_EQ(same.fixedWidth, 154);
}

TEST(DpiScale, AFlowAtTwiceTheScaleIsTwiceTheLayout) {
  const kit::DpiScale s(192);
  std::vector<kit::ChildBox> boxes(3);
  boxes[0].fixedHeight = 46;
  boxes[2].fixedHeight = 30;
  boxes[2].padding = kit::Edges{16, 4, 16, 0};
  const kit::Edges inner{0, 0, 658, 357};
  const auto plain = kit::LayoutFlow(kit::FlowAxis::kVertical, inner, boxes);
  std::vector<kit::ChildBox> scaled;
  for (const auto& b : boxes) scaled.push_back(s.Box(b));
  const auto twice = kit::LayoutFlow(kit::FlowAxis::kVertical, s.Rect(inner), scaled);
  ASSERT_EQ(twice.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(Same(twice[i], s.Rect(plain[i]))) << i;
}

TEST(DpiScale, DistancesGoBackToLayoutPixels) {
  struct Row {
    int32_t dpi, window, layout;
  } rows[] = {{96, 13, 13}, {144, 30, 20}, {144, 31, 21}, {192, -41, -21}, {120, kMax, 1717986918}};
  for (const Row& r : rows) EXPECT_EQ(kit::DpiScale(r.dpi).ToLayout(r.window), r.layout) << r.dpi;
}

TEST(DpiScale, TheNearerArtIsChosen) {
  struct Row {
    int32_t dpi, art;
  } rows[] = {{96, 1}, {120, 1}, {143, 1}, {144, 2}, {192, 2}, {288, 2}, {48, 1}};
  for (const Row& r : rows) EXPECT_EQ(kit::DpiScale(r.dpi).ArtScale(), r.art) << r.dpi;
}

TEST(ArtFileName, TheScaleGoesBeforeTheExtension) {
  struct Row {
    const char* file;
    int32_t scale;
    const char* art;
  } rows[] = {
      {"bg0.jpg", 1, "bg0.jpg"},           {"bg0.jpg", 2, "bg0@2x.jpg"},
      {"a.b.png", 2, "a.b@2x.png"},        {"noext", 2, "noext@2x"},
      {"dir.v2/pic", 2, "dir.v2/pic@2x"},  {"img\\x.png", 2, "img\\x@2x.png"},
      {".png", 2, ".png@2x"},              {"", 2, "@2x"},
  };
  for (const Row& r : rows) EXPECT_EQ(kit::ArtFileName(r.file, r.scale), r.art) << r.file;
}

TEST(ScaledImages, DoubleArtIsReadAtTwiceItsLayoutCoordinates) {
  // A sprite cell source='0,32,60,48' of a 60x64 image, with corner 5, in a
  // 120x32 box of a window at 144 DPI, drawn from the 120x128 double art.
  kit::ImageDescription d;
  d.hasSource = true;
  d.source = kit::Edges{0, 32, 60, 48};
  d.hasDest = true;
  d.dest = kit::Edges{2, 2, 62, 18};
  d.corner = kit::Edges{5, 5, 5, 5};
  const kit::DpiScale window(144), art(192);
  kit::Edges dest, source;
  ASSERT_TRUE(kit::PlaceImage(kit::Edges{100, 200, 220, 232}, d, kit::Extent{120, 128}, window, art, &dest,
                              &source));
  EXPECT_TRUE(Same(dest, kit::Edges{103, 203, 193, 227}));
  EXPECT_TRUE(Same(source, kit::Edges{0, 64, 120, 96}));
  const auto pieces = kit::NineSlice(dest, source, art.Rect(d.corner), window.Rect(d.corner));
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_TRUE(Same(pieces[0].source, kit::Edges{0, 64, 10, 74}));  // 5 art pixels, twice
  EXPECT_TRUE(Same(pieces[0].dest, kit::Edges{103, 203, 111, 211}));  // 5 layout pixels at 1.5
  EXPECT_TRUE(Same(pieces[8].dest, kit::Edges{185, 219, 193, 227}));

  // The plain art at the layout's scale is placed as it always was.
  ASSERT_TRUE(kit::PlaceImage(kit::Edges{100, 200, 160, 216}, d, kit::Extent{60, 64}, kit::DpiScale(),
                              kit::DpiScale(), &dest, &source));
  EXPECT_TRUE(Same(dest, kit::Edges{102, 202, 162, 218}));
  EXPECT_TRUE(Same(source, kit::Edges{0, 32, 60, 48}));
}

TEST(ScaledImages, CornersTooLargeForTheSourceShrinkAlikeAtTheDestination) {
  // Corners 5 + 5 of the layout on a thumb whose double art is 16 wide:
  // the art's 10 + 10 shrink to 8 + 8, the window's 10 + 10 (at 192) alike.
  const kit::DpiScale window(192), art(192);
  const kit::Edges corner{5, 5, 5, 5};
  const auto pieces = kit::NineSlice(kit::Edges{0, 0, 16, 200}, kit::Edges{0, 16, 16, 50}, art.Rect(corner),
                                     window.Rect(corner));
  int64_t covered = 0;
  for (const auto& p : pieces) {
    EXPECT_LE(p.dest.right, 16);
    covered += int64_t{p.dest.right - p.dest.left} * (p.dest.bottom - p.dest.top);
  }
  EXPECT_EQ(covered, 16 * 200);  // every pixel drawn exactly once
  ASSERT_FALSE(pieces.empty());
  EXPECT_TRUE(Same(pieces[0].dest, kit::Edges{0, 0, 8, 10}));
}

}  // namespace
