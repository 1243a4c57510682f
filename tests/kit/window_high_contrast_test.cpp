// A real window drawn under a high-contrast theme: the system's colours in
// place of the skin's colours and pictures, a glyph as a shape of the text
// colour, and the skin's look back, pixel for pixel, when the theme goes.
#include <gtest/gtest.h>

#include <set>

#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/screenshot.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"

namespace {

// Skin colours the theme must replace: every one of them is pure.
constexpr uint32_t kSkinRed = 0xFF0000, kSkinGreen = 0x00FF00, kSkinBlue = 0x0000FF;

const char kLayout[] =
    "<Window size=\"300,200\">"
    "<VerticalLayout bkcolor=\"#FFFF0000\" bordersize=\"2\" bordercolor=\"#FF0000FF\" inset=\"2,2,2,2\">"
    "  <Label name=\"words\" height=\"30\" text=\"Words to read\" textcolor=\"#FF00FF00\"/>"
    "  <Button name=\"go\" height=\"40\" width=\"100\" text=\"Go\" textcolor=\"#FF00FF00\""
    "          normalimage=\"green.png\"/>"
    "  <Button name=\"link\" height=\"20\" width=\"100\" text=\"A link\" textcolor=\"#FF00FF00\"/>"
    "  <Progress name=\"bar\" height=\"10\" width=\"200\" value=\"50\" bkcolor=\"#FF0000FF\""
    "            foreimage=\"green.png\"/>"
    "  <Container name=\"logo\" hcmask=\"true\" height=\"20\" width=\"20\" bkimage=\"square.png\"/>"
    "  <Container name=\"picture\" height=\"20\" width=\"20\" bkimage=\"green.png\"/>"
    "</VerticalLayout></Window>";

// A text pixel is this close to its colour (glyph edges are blended).
constexpr int kInk = 48;

uint32_t SysRgb(int index) {
  COLORREF c = GetSysColor(index);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class WindowHighContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(skin_.ok());
    SetCursorPos(0, 0);  // no control under the pointer: each shows its normal state
    ASSERT_TRUE(window_.Open());
    hwnd_ = window_.GetHWND();
  }
  void TearDown() override {
    kit::CPaintManagerUI::ForceHighContrast(false);
    PumpFor(100);
  }
  RECT Pos(const char* name) {
    window_.GetPaintManager().UpdateLayout();
    return window_.GetPaintManager().FindControl(name)->GetPos();
  }
  Screenshot Shot() {
    PumpFor(200);
    return Screenshot::OfWindow(hwnd_);
  }

  ScopedSkin skin_{ZipEntries{
      {"hc.xml", kLayout},
      {"green.png", MakePng(20, 20, [](int, int) { return 0xFF00FF00u; })},
      // A square ring on a transparent ground: the shape of a glyph.
      {"square.png", MakePng(20, 20, [](int x, int y) {
         return x < 3 || y < 3 || x > 16 || y > 16 ? 0xFF00FF00u : 0x00000000u;
       })}}};
  TestWindow window_{"hc.xml"};
  HWND hwnd_ = nullptr;
};

TEST_F(WindowHighContrast, TheSystemColoursReplaceEverySkinColourAndPicture) {
  kit::CPaintManagerUI::ForceHighContrast(true);
  Screenshot s = Shot();
  s.SavePng(ScreenshotPath("kit", "high_contrast"));
  const uint32_t window = SysRgb(COLOR_WINDOW), text = SysRgb(COLOR_WINDOWTEXT);

  std::set<uint32_t> skin{kSkinRed, kSkinGreen, kSkinBlue};
  int skinPixels = 0;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) skinPixels += skin.count(s.Pixel(x, y)) ? 1 : 0;
  }
  EXPECT_EQ(skinPixels, 0);
  // The border in the text colour, the ground in the window colour.
  EXPECT_EQ(s.Pixel(0, 100), text);
  EXPECT_EQ(s.Pixel(250, 150), window);
  // The label's text is drawn in the text colour.
  RECT words = Pos("words");
  int inked = 0;
  for (int y = words.top; y < words.bottom; ++y) {
    for (int x = words.left; x < words.right; ++x) inked += ColorDistance(s.Pixel(x, y), text) < kInk;
  }
  EXPECT_GT(inked, 20);
  // The button is a face with an edge of the button text colour.
  RECT go = Pos("go");
  EXPECT_EQ(s.Pixel(go.left, (go.top + go.bottom) / 2), SysRgb(COLOR_BTNTEXT));
  EXPECT_EQ(s.Pixel(go.left + 3, go.top + 3), SysRgb(COLOR_BTNFACE));
  // A link is its text in the link colour.
  RECT link = Pos("link");
  int linked = 0;
  for (int y = link.top; y < link.bottom; ++y) {
    for (int x = link.left; x < link.right; ++x) {
      linked += ColorDistance(s.Pixel(x, y), SysRgb(COLOR_HOTLIGHT)) < kInk;
    }
  }
  EXPECT_GT(linked, 10);
  // Half the bar is done: the highlight, then the window colour, within an edge.
  RECT bar = Pos("bar");
  const int mid = (bar.top + bar.bottom) / 2;
  EXPECT_EQ(s.Pixel(bar.left + 10, mid), SysRgb(COLOR_HIGHLIGHT));
  EXPECT_EQ(s.Pixel(bar.right - 10, mid), window);
  EXPECT_EQ(s.Pixel(bar.left, mid), text);
  // The glyph keeps its shape in the text colour; a picture is left out.
  RECT logo = Pos("logo");
  EXPECT_EQ(s.Pixel(logo.left + 1, logo.top + 10), text);
  EXPECT_EQ(s.Pixel(logo.left + 10, logo.top + 10), window);
  RECT picture = Pos("picture");
  EXPECT_EQ(s.Pixel(picture.left + 10, picture.top + 10), window);
}

TEST_F(WindowHighContrast, WithoutTheThemeTheSkinIsDrawnAsBeforePixelForPixel) {
  Screenshot before = Shot();
  kit::CPaintManagerUI::ForceHighContrast(true);
  Shot();
  kit::CPaintManagerUI::ForceHighContrast(false);
  Screenshot after = Shot();
  ASSERT_EQ(before.width(), after.width());
  int differ = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) differ += before.Pixel(x, y) != after.Pixel(x, y);
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(before.Pixel(250, 150), kSkinRed);
}

TEST_F(WindowHighContrast, AChangeOfTheSystemColoursIsDrawnAtOnce) {
  kit::CPaintManagerUI::ForceHighContrast(true);
  Shot();
  const int element = COLOR_WINDOW;
  const COLORREF old = GetSysColor(COLOR_WINDOW);
  const COLORREF changed = RGB(0x20, 0x30, 0x40);
  // The system tells every window with WM_SYSCOLORCHANGE.
  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  Screenshot s = Shot();
  SetSysColors(1, &element, &old);
  EXPECT_EQ(s.Pixel(250, 150), 0x203040u);
}

}  // namespace
