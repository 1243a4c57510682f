// Pure geometry: layouts, images and scroll bars.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/layout/image_geometry.h"
#include "kit/layout/layout_geometry.h"
#include "kit/layout/scroll_geometry.h"

namespace {

::testing::AssertionResult RectIs(const kit::Edges& r, long l, long t, long rr, long b) {
  // Returns a result with a message, because a plain bool would not show which edge differs.
  if (r.left == l && r.top == t && r.right == rr && r.bottom == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << r.left << "," << r.top << "," << r.right << ","
                                       << r.bottom << " want " << l << "," << t << "," << rr << "," << b;
}

// A size of 0 means the child has no fixed size on that axis and takes what the container gives
// it.
kit::ChildBox Fixed(long w, long h, kit::Edges padding = {}) {
  kit::ChildBox b;
  b.fixedWidth = w;
  b.fixedHeight = h;
  b.padding = padding;
  return b;
}

TEST(LayoutFlow, FixedKeepTheirSizeFlexibleShareTheRest) {
  // 300 high: 40 fixed, 2 flexible, paddings 10 + 5 -> 245 shared as 122/123.
  std::vector<kit::ChildBox> boxes = {Fixed(0, 40), Fixed(0, 0, {0, 10, 0, 0}), Fixed(50, 0, {4, 0, 0, 5})};
  auto r = kit::LayoutFlow(kit::FlowAxis::kVertical, kit::Edges{0, 0, 200, 300}, boxes);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(RectIs(r[0], 0, 0, 200, 40));
  // Of the 245 left, each flexible child gets 245 / 2 = 122, and the last also takes the odd
  // pixel: 50 to 172, then 172 to 295. The bottom padding of 5 ends exactly at 300.
  EXPECT_TRUE(RectIs(r[1], 0, 50, 200, 172));
  EXPECT_TRUE(RectIs(r[2], 4, 172, 54, 295));
  EXPECT_EQ(kit::FlowExtent(kit::FlowAxis::kVertical, kit::Edges{0, 0, 200, 300}, boxes), 300);
}

TEST(LayoutFlow, HorizontalMirrorsVertical) {
  std::vector<kit::ChildBox> boxes = {Fixed(600, 0), Fixed(14, 14), Fixed(15, 0), Fixed(14, 14, {10, 10, 10, 0})};
  auto r = kit::LayoutFlow(kit::FlowAxis::kHorizontal, kit::Edges{0, 11, 656, 37}, boxes);
  EXPECT_TRUE(RectIs(r[0], 0, 11, 600, 37));
  EXPECT_TRUE(RectIs(r[1], 600, 11, 614, 25));
  EXPECT_TRUE(RectIs(r[2], 614, 11, 629, 37));
  // The first three end at 629, and the left padding of 10 makes 639. With the right padding the
  // row reaches 663, past the 656 of the container, yet no fixed child shrinks.
  EXPECT_TRUE(RectIs(r[3], 639, 21, 653, 35));  // padding before and above
}

TEST(LayoutFlow, FlexibleGetNothingWhenFixedOverflow) {
  std::vector<kit::ChildBox> boxes = {Fixed(0, 30), Fixed(0, 36), Fixed(0, 0)};
  auto r = kit::LayoutFlow(kit::FlowAxis::kVertical, kit::Edges{0, 0, 100, 30}, boxes);
  EXPECT_TRUE(RectIs(r[1], 0, 30, 100, 66));
  // The fixed children need 66 of 30, so the room to share is taken as 0, not -36. The flexible
  // child keeps its place in the row as an empty rectangle.
  EXPECT_TRUE(RectIs(r[2], 0, 66, 100, 66));
  EXPECT_EQ(kit::FlowExtent(kit::FlowAxis::kVertical, kit::Edges{0, 0, 100, 30}, boxes), 66);
}

TEST(LayoutFloating, PosThenFixedSizes) {
  kit::ChildBox b;
  b.floating = true;
  // The top is 2 + 44 = 46, and the fixed height of 2 gives the bottom, 48.
  b.pos = kit::Edges{0, 44, 656, 2};  // bottom above top: the height comes from `height`
  b.fixedWidth = 656;
  b.fixedHeight = 2;
  EXPECT_TRUE(RectIs(kit::PlaceFloating(kit::Edges{2, 2, 658, 355}, b), 2, 46, 658, 48));
  b.fixedWidth = b.fixedHeight = 0;
  b.pos = kit::Edges{98, 105, 572, 130};
  EXPECT_TRUE(RectIs(kit::PlaceFloating(kit::Edges{2, 2, 658, 355}, b), 100, 107, 574, 132));
  // Right 0 lies left of 15 and there is no fixed width, so the width becomes 0 instead of
  // negative.
  b.pos = kit::Edges{15, 0, 0, 0};  // nothing says how large
  EXPECT_TRUE(RectIs(kit::PlaceFloating(kit::Edges{0, 0, 100, 100}, b), 15, 0, 15, 0));
}

TEST(LayoutStacked, EachChildFillsOrKeepsItsSize) {
  auto r = kit::LayoutStacked(kit::Edges{10, 10, 110, 60}, {Fixed(0, 0), Fixed(20, 0, {5, 5, 0, 5})});
  EXPECT_TRUE(RectIs(r[0], 10, 10, 110, 60));
  // The fixed width runs from the padded left, 15 to 35. The height is flexible and fills what the
  // paddings leave, 15 to 55.
  EXPECT_TRUE(RectIs(r[1], 15, 15, 35, 55));
}

TEST(ImageGeometry, PlaceUsesDestRelativeToTheControlAndClampsSource) {
  kit::ImageDescription d;
  d.hasDest = true;
  d.dest = kit::Edges{145, 9, 153, 16};
  kit::Edges dest, source;
  ASSERT_TRUE(kit::PlaceImage(kit::Edges{255, 300, 460, 323}, d, kit::Extent{8, 7}, kit::DpiScale(), kit::DpiScale(), &dest, &source));
  EXPECT_TRUE(RectIs(dest, 400, 309, 408, 316));
  EXPECT_TRUE(RectIs(source, 0, 0, 8, 7));

  kit::ImageDescription part;
  part.hasSource = true;
  part.source = kit::Edges{0, 42, 8, 60};  // runs past the image's bottom
  ASSERT_TRUE(kit::PlaceImage(kit::Edges{0, 0, 8, 8}, part, kit::Extent{8, 50}, kit::DpiScale(), kit::DpiScale(), &dest, &source));
  EXPECT_TRUE(RectIs(source, 0, 42, 8, 50));
  part.source = kit::Edges{0, 60, 8, 70};
  EXPECT_FALSE(kit::PlaceImage(kit::Edges{0, 0, 8, 8}, part, kit::Extent{8, 50}, kit::DpiScale(), kit::DpiScale(), &dest, &source));
}

TEST(ImageGeometry, NineSliceKeepsCornersAndStretchesTheMiddle) {
  auto pieces = kit::NineSlice(kit::Edges{0, 0, 100, 40}, kit::Edges{0, 0, 30, 20}, kit::Edges{5, 4, 6, 3},
                               kit::Edges{5, 4, 6, 3});
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_TRUE(RectIs(pieces[0].dest, 0, 0, 5, 4));      // top-left corner, unstretched
  EXPECT_TRUE(RectIs(pieces[0].source, 0, 0, 5, 4));
  EXPECT_TRUE(RectIs(pieces[4].dest, 5, 4, 94, 37));    // centre
  EXPECT_TRUE(RectIs(pieces[4].source, 5, 4, 24, 17));
  EXPECT_TRUE(RectIs(pieces[8].dest, 94, 37, 100, 40));  // bottom-right corner
  EXPECT_TRUE(RectIs(pieces[8].source, 24, 17, 30, 20));
}

TEST(ImageGeometry, NineSliceWithoutCornerIsOnePieceAndOversizedCornersShrink) {
  auto one = kit::NineSlice(kit::Edges{0, 0, 50, 50}, kit::Edges{0, 0, 10, 10}, kit::Edges{}, kit::Edges{});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(RectIs(one[0].dest, 0, 0, 50, 50));
  // The scroll thumb: 8 wide with corners 5 and 5 (together wider than it).
  auto thumb = kit::NineSlice(kit::Edges{0, 0, 8, 100}, kit::Edges{0, 8, 8, 25}, kit::Edges{5, 5, 5, 5},
                                 kit::Edges{5, 5, 5, 5});
  long covered = 0;
  for (const auto& p : thumb) {
    EXPECT_GE(p.dest.left, 0);
    EXPECT_LE(p.dest.right, 8);
    EXPECT_GE(p.source.top, 8);
    EXPECT_LE(p.source.bottom, 25);
    covered += (p.dest.right - p.dest.left) * (p.dest.bottom - p.dest.top);
  }
  EXPECT_EQ(covered, 8 * 100);  // every pixel drawn exactly once
}

TEST(ScrollGeometry, ThumbFollowsThePositionAndDragReachesTheEnds) {
  kit::Edges bar{100, 0, 108, 500};
  auto top = kit::LayoutScrollBar(bar, true, true, 6000, 500, 0);
  // The buttons are as long as the bar is wide, 8, which leaves a track of 500 - 16 = 484.
  EXPECT_TRUE(RectIs(top.button1, 100, 0, 108, 8));
  EXPECT_TRUE(RectIs(top.button2, 100, 492, 108, 500));
  EXPECT_TRUE(RectIs(top.track, 100, 8, 108, 492));
  EXPECT_EQ(top.thumb.top, 8);
  EXPECT_EQ(top.thumb.bottom - top.thumb.top, 37);  // 484 * 500 / 6500
  auto end = kit::LayoutScrollBar(bar, true, true, 6000, 500, 6000);
  EXPECT_EQ(end.thumb.bottom, 492);
  // The thumb can travel 447 pixels, and that distance stands for the whole range of 6000.
  long room = 484 - 37;
  EXPECT_EQ(kit::ScrollPosForDrag(top, 6000, 0, room), 6000);
  EXPECT_EQ(kit::ScrollPosForDrag(top, 6000, 0, room + 50), 6000);
  EXPECT_EQ(kit::ScrollPosForDrag(top, 6000, 3000, -10000), 0);
  // One pixel is about 13 positions, and room / 2 rounds down to 223, which gives about 2993.
  // Hence the tolerance of 15.
  EXPECT_NEAR(kit::ScrollPosForDrag(top, 6000, 0, room / 2), 3000, 15);
}

TEST(ScrollGeometry, WithoutButtonsTheTrackIsTheBar) {
  auto p = kit::LayoutScrollBar(kit::Edges{0, 0, 8, 100}, false, false, 0, 100, 0);
  EXPECT_TRUE(RectIs(p.track, 0, 0, 8, 100));
  // With nothing to scroll the thumb fills the track: 100 * 100 / (0 + 100) = 100.
  EXPECT_TRUE(RectIs(p.thumb, 0, 0, 8, 100));
}

// Layout attributes can hold any 32-bit value. Sums and products that go
// past 32 bits are computed whole, and results beyond the range stop at its
// nearest end.
TEST(Geometry, ExtremeValuesSaturateInsteadOfOverflowing) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  // A row wider than 32 bits across.
  auto wide = kit::LayoutFlow(kit::FlowAxis::kVertical, kit::Edges{kMin, 0, 588948250, 100}, {Fixed(0, 0)});
  EXPECT_TRUE(RectIs(wide[0], kMin, 0, 588948250, 100));
  // Three flexible children sharing a room whose thirds times three pass 32 bits.
  auto shares = kit::LayoutFlow(kit::FlowAxis::kVertical, kit::Edges{0, 0, 100, kMax},
                                {Fixed(0, 0), Fixed(0, 0), Fixed(0, 0)});
  EXPECT_TRUE(RectIs(shares[0], 0, 0, 100, 715827882));
  EXPECT_TRUE(RectIs(shares[1], 0, 715827882, 100, 1431655764));
  EXPECT_TRUE(RectIs(shares[2], 0, 1431655764, 100, kMax));
  // Fixed sizes that together pass the range.
  std::vector<kit::ChildBox> tall = {Fixed(0, kMax), Fixed(0, kMax, {0, kMax, 0, 0})};
  auto stacked = kit::LayoutFlow(kit::FlowAxis::kVertical, kit::Edges{0, 10, 100, 20}, tall);
  EXPECT_TRUE(RectIs(stacked[0], 0, 10, 100, kMax));
  EXPECT_TRUE(RectIs(stacked[1], 0, kMax, 100, kMax));
  EXPECT_EQ(kit::FlowExtent(kit::FlowAxis::kVertical, kit::Edges{0, 10, 100, 20}, tall), kMax);
  EXPECT_TRUE(RectIs(kit::LayoutStacked(kit::Edges{kMax, 0, kMax, 0}, {Fixed(kMax, 5, {5, 0, 0, 0})})[0],
                     kMax, 0, kMax, 5));
  kit::ChildBox floating;
  floating.pos = kit::Edges{10, kMin, 5, kMax};
  EXPECT_TRUE(RectIs(kit::PlaceFloating(kit::Edges{kMax - 1, 0, kMax, 0}, floating), kMax, kMin, kMax, kMax));

  // A scroll bar taller than the range with extreme range, page and position,
  // and one turned inside out.
  auto bar = kit::LayoutScrollBar(kit::Edges{0, kMin, 8, kMax}, true, true, kMax, kMax, kMax);
  EXPECT_EQ(bar.thumb.bottom, bar.track.bottom);
  EXPECT_EQ(kit::ScrollPosForDrag(bar, kMax, kMax, kMax), kMax);
  EXPECT_EQ(kit::ScrollPosForDrag(bar, kMax, 0, kMin), 0);
  auto inverted = kit::LayoutScrollBar(kit::Edges{8, 0, 0, 100}, true, true, 10, 10, 0);
  EXPECT_TRUE(RectIs(inverted.button1, 8, 0, 0, 0));
  EXPECT_TRUE(RectIs(inverted.track, 8, 0, 0, 100));

  // An image placed and sliced at the far ends of the range.
  kit::ImageDescription image;
  image.hasDest = true;
  image.dest = kit::Edges{kMin, kMin, kMax, kMax};
  kit::Edges dest, source;
  ASSERT_TRUE(kit::PlaceImage(kit::Edges{kMax, kMax, kMax, kMax}, image, kit::Extent{10, 10}, kit::DpiScale(), kit::DpiScale(), &dest, &source));
  EXPECT_TRUE(RectIs(dest, -1, -1, kMax, kMax));
  auto pieces = kit::NineSlice(kit::Edges{kMin, kMin, kMax, kMax}, source, kit::Edges{kMax, kMax, kMax, kMax},
                               kit::Edges{kMax, kMax, kMax, kMax});
  ASSERT_EQ(pieces.size(), 4u);  // corners of 5 pixels each, no room left between them
  EXPECT_TRUE(RectIs(pieces[0].dest, kMin, kMin, kMin + 5, kMin + 5));
}

}  // namespace
