// The window's caption and sizing border areas.
#include <gtest/gtest.h>
#include <windows.h>

#include "kit/window/window_frame_areas.h"

namespace {

::testing::AssertionResult RectIs(const RECT& r, long l, long t, long rr, long b) {
  if (r.left == l && r.top == t && r.right == rr && r.bottom == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << r.left << "," << r.top << "," << r.right << ","
                                       << r.bottom << " want " << l << "," << t << "," << rr << "," << b;
}

// Left and right are distances from the sides, but bottom is used as it stands: 5,0,10,30 in a
// width of 330 ends at 330 - 10 = 320 and at 30. All zeros give an empty area, not one 770 wide.
TEST(FrameAreas, CaptionMeasuresLeftAndRightInFromTheSides) {
  EXPECT_TRUE(RectIs(kit::CaptionRect(RECT{0, 0, 0, 357}, SIZE{658, 357}), 0, 0, 658, 357));
  EXPECT_TRUE(RectIs(kit::CaptionRect(RECT{0, 0, 0, 30}, SIZE{330, 180}), 0, 0, 330, 30));
  EXPECT_TRUE(RectIs(kit::CaptionRect(RECT{5, 0, 10, 30}, SIZE{330, 180}), 5, 0, 320, 30));
  EXPECT_TRUE(RectIs(kit::CaptionRect(RECT{0, 0, 0, 0}, SIZE{770, 555}), 0, 0, 0, 0));
}

// With 4 on each side of 200 by 100, the right border starts at 196 and the bottom one at 96. The
// point 198,99 is in both, which makes it the corner.
TEST(FrameAreas, SizeBox) {
  SIZE client{200, 100};
  EXPECT_EQ(kit::SizeBoxHit(RECT{0, 0, 0, 0}, client, POINT{0, 0}), HTNOWHERE);
  RECT box{4, 4, 4, 4};
  EXPECT_EQ(kit::SizeBoxHit(box, client, POINT{1, 50}), HTLEFT);
  EXPECT_EQ(kit::SizeBoxHit(box, client, POINT{198, 99}), HTBOTTOMRIGHT);
  EXPECT_EQ(kit::SizeBoxHit(box, client, POINT{100, 2}), HTTOP);
  EXPECT_EQ(kit::SizeBoxHit(box, client, POINT{100, 50}), HTNOWHERE);
}

}  // namespace
