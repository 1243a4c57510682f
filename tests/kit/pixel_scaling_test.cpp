#include <gtest/gtest.h>

#include <algorithm>

#include "kit/drawing/pixel_scaling.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// 9 x 9: a 3-pixel black frame around white.
std::vector<uint32_t> Frame() {
  std::vector<uint32_t> p(81);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) p[y * 9 + x] = (x < 3 || y < 3 || x >= 6 || y >= 6) ? kBlack : kWhite;
  }
  return p;
}

TEST(PixelScaling, OnlyTheSourcePartIsReadEvenWhenFiltered) {
  auto frame = Frame();
  for (bool smooth : {false, true}) {
    // The white middle is enlarged 28 times across and 8 times down. Blending with a neighbour
    // outside the rectangle would bring in black.
    auto out = kit::ScalePixels(frame.data(), 9, RECT{3, 3, 6, 6}, 84, 24, smooth);
    ASSERT_EQ(out.size(), 84u * 24u);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint32_t p) { return p == kWhite; })) << smooth;
  }
}

TEST(PixelScaling, NearestRepeatsPixelsEvenly) {
  const uint32_t row[3] = {1, 2, 3};
  auto out = kit::ScalePixels(row, 3, RECT{0, 0, 3, 1}, 6, 2, false);
  EXPECT_EQ(out, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3}));
  auto down = kit::ScalePixels(row, 3, RECT{0, 0, 3, 1}, 1, 1, false);
  // The middle of the single output pixel falls at 1.5 in the source, inside the second pixel.
  EXPECT_EQ(down, std::vector<uint32_t>{2});
}

TEST(PixelScaling, SmoothBlendsNeighboursInside) {
  const uint32_t row[2] = {0xFF000000, 0xFFC8C8C8};
  auto out = kit::ScalePixels(row, 2, RECT{0, 0, 2, 1}, 4, 1, true);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], 0xFF000000u);  // the ends keep their colours
  EXPECT_EQ(out[3], 0xFFC8C8C8u);
  // Pixel centres are matched: (1 + 0.5) * 2 / 4 - 0.5 = 0.25, and a quarter of 200 is 50, or
  // 0x32.
  EXPECT_EQ(out[1], 0xFF323232u);  // a quarter of the way
  EXPECT_EQ(out[2], 0xFF969696u);
}

TEST(PixelScaling, EmptySizesGiveNothing) {
  auto frame = Frame();
  EXPECT_TRUE(kit::ScalePixels(frame.data(), 9, RECT{3, 3, 3, 6}, 10, 10, false).empty());
  EXPECT_TRUE(kit::ScalePixels(frame.data(), 9, RECT{0, 0, 9, 9}, 0, 10, true).empty());
}

}  // namespace
