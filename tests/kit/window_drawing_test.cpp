// What a window shows, read back from the screen: colours, borders, images
// with alpha, nine-slice, dest and source, text, button states and the
// progress fill. The screenshots stay in <build>/screenshots/kit.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/real_input.h"
#include "tests/kit/support/screenshot.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"

namespace {

// These carry the alpha byte because the PNG callbacks return them as they are. Comparisons with
// the screen go through Rgb(), which drops that byte.
constexpr uint32_t kBlue = 0xFF2C8FFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000, kYellow = 0xFFFFFF00, kGrey = 0xFF808080;

std::string Solid(int w, int h, uint32_t argb) {
  return MakePng(w, h, [=](int, int) { return argb; });
}

ZipEntries Skin() {
  // Each named control floats at a fixed pos, so the literal coordinates in the tests below are
  // tied to these rectangles. Move or resize one and its probes must move too.
  return {
      {"draw.xml",
       "<Window size=\"400,300\">"
       "<Font id=\"0\" name=\"DejaVu Sans\" size=\"12\" default=\"true\"/>"
       "<Font id=\"1\" name=\"DejaVu Sans\" size=\"30\" bold=\"true\"/>"
       "<VerticalLayout bkcolor=\"#FF2C8FFF\">"
       "  <Container name=\"boxed\" float=\"true\" pos=\"10,10,60,60\" bkcolor=\"#FFFFFFFF\""
       "             bordersize=\"2\" bordercolor=\"#FF00FF00\"/>"
       "  <Control name=\"alpha\" float=\"true\" pos=\"70,10,90,20\" bkimage=\"half.png\"/>"
       "  <Control name=\"sliced\" float=\"true\" pos=\"100,10,190,40\""
       "           bkimage=\"file='frame.png' corner='3,3,3,3'\"/>"
       "  <Control name=\"stretched\" float=\"true\" pos=\"100,50,190,80\" bkimage=\"frame.png\"/>"
       "  <Control name=\"placed\" float=\"true\" pos=\"200,10,240,50\" bkcolor=\"#FFFFFFFF\""
       "           bkimage=\"file='atlas.png' source='10,0,20,10' dest='5,5,15,15'\"/>"
       "  <Label name=\"left\" float=\"true\" pos=\"10,100,390,140\" bkcolor=\"#FFFFFFFF\" font=\"1\""
       "         textcolor=\"#FFFF0000\" text=\"WWW\"/>"
       "  <Label name=\"right\" float=\"true\" pos=\"10,150,390,190\" bkcolor=\"#FFFFFFFF\" font=\"1\""
       "         textcolor=\"#FF000000\" align=\"right\" textpadding=\"0,0,10,0\" text=\"WWW\"/>"
       "  <Button name=\"states\" float=\"true\" pos=\"10,200,110,240\" normalimage=\"blue.png\""
       "          hotimage=\"green.png\" pushedimage=\"red.png\" disabledimage=\"grey.png\"/>"
       "  <Progress name=\"bar\" float=\"true\" pos=\"150,220,250,230\" bkcolor=\"#FF60ABFF\""
       "            foreimage=\"fore.png\"/>"
       "  <HorizontalLayout name=\"framed\" float=\"true\" pos=\"300,10,390,40\" bkcolor=\"#FFFFFFFF\""
       "                    bordersize=\"1\" bordercolor=\"#FF00FF00\" inset=\"1,1,1,1\">"
       "    <Control width=\"200\" height=\"50\" bkcolor=\"#FFFF0000\"/>"
       "  </HorizontalLayout>"
       "</VerticalLayout></Window>"},
      // Left half red, right half fully transparent.
      {"half.png", MakePng(20, 10, [](int x, int) { return x < 10 ? kRed : 0x00000000u; })},
      // A 3-pixel black frame around white.
      {"frame.png", MakePng(9, 9, [](int x, int y) {
         // Pixels 3 to 5 in both directions are white, so corner='3,3,3,3' cuts exactly where the
         // colour changes. Stretched plainly to 90 by 30, the same frame grows to 30 pixels wide
         // at the sides and 10 high at top and bottom.
         return (x < 3 || y < 3 || x >= 6 || y >= 6) ? kBlack : kWhite;
       })},
      {"atlas.png", MakePng(20, 10, [](int x, int) { return x < 10 ? kGreen : kYellow; })},
      {"blue.png", Solid(100, 40, kBlue)},
      {"green.png", Solid(100, 40, kGreen)},
      {"red.png", Solid(100, 40, kRed)},
      {"grey.png", Solid(100, 40, kGrey)},
      {"fore.png", Solid(100, 10, kGreen)},
  };
}

class WindowDrawing : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use the window without
  // checking it again.
  void SetUp() override {
    ASSERT_TRUE(skin_.ok());
    ASSERT_TRUE(window_.Open());
  }

  Screenshot Shot(const std::string& name) {
    // The window needs its messages handled to paint what the test has just changed; a picture
    // taken at once could show the old look.
    PumpFor(100);
    Screenshot shot = Screenshot::OfWindow(window_.GetHWND());
    // ASSERT_ macros work only in functions returning void. With EXPECT_ a failed save is reported
    // and the picture is still returned for checking.
    EXPECT_TRUE(shot.SavePng(ScreenshotPath("kit", name)));
    return shot;
  }

  kit::CControlUI* Find(const char* name) { return window_.GetPaintManager().FindControl(name); }

  // Members are built in this order and destroyed in reverse, so the skin is in place before the
  // window and outlives it.
  ScopedSkin skin_{Skin()};
  TestWindow window_{"draw.xml"};
};

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// Pixels of a colour in a rectangle of the picture.
int Count(const Screenshot& s, RECT r, uint32_t rgb, int tolerance = 40) {
  int n = 0;
  // Right and bottom are exclusive: RECT{150, 225, 250, 226} is one row of 100 pixels. An empty
  // rectangle gives 0.
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      // The default tolerance lets in the blended edges of glyphs; solid fills are counted with a
      // tighter one.
      if (ColorDistance(s.Pixel(x, y), rgb) <= tolerance) ++n;
    }
  }
  return n;
}

TEST_F(WindowDrawing, ColoursBordersAndImages) {
  Screenshot s = Shot("drawing");
  // Coordinates are window pixels: the control's pos plus an offset. "sliced" spans x 100 to 189,
  // so its right edge is 187 to 189 and 186 is still centre. In "stretched", x 104 is 4 pixels in
  // and falls within the 30-pixel side, whereas 4 pixels into "sliced" is already white.
  struct Probe {
    int x, y;
    uint32_t argb;
    const char* what;
  } probes[] = {
      {5, 5, kBlue, "background colour"},
      {10, 10, kGreen, "border, outer pixel"},
      {11, 30, kGreen, "border, second pixel"},
      {12, 30, kWhite, "inside the border"},
      {72, 12, kRed, "opaque half of the image"},
      {85, 12, kBlue, "transparent half shows what is below"},
      {101, 11, kBlack, "nine-slice corner"},
      {145, 11, kBlack, "nine-slice edge keeps its 3 pixels"},
      {104, 14, kWhite, "nine-slice centre starts after 3 pixels"},
      {102, 25, kBlack, "nine-slice left edge, last pixel"},
      {103, 25, kWhite, "nine-slice centre, first pixel"},
      {186, 25, kWhite, "nine-slice centre, last pixel"},
      {187, 25, kBlack, "nine-slice right edge, first pixel"},
      {145, 12, kBlack, "nine-slice top edge, last pixel"},
      {145, 13, kWhite, "nine-slice centre, top row"},
      {145, 36, kWhite, "nine-slice centre, bottom row"},
      {145, 37, kBlack, "nine-slice bottom edge"},
      {188, 38, kBlack, "nine-slice far corner"},
      {104, 64, kBlack, "without corner the frame is stretched"},
      {210, 20, kYellow, "source part drawn at dest"},
      {202, 12, kWhite, "outside dest nothing is drawn"},
      {230, 40, kWhite, "outside dest nothing is drawn"},
      {60, 220, kBlue, "button normal image"},
      {160, 225, 0xFF60ABFF, "progress background at value 0"},
  };
  for (const auto& p : probes) {
    EXPECT_LE(ColorDistance(s.Pixel(p.x, p.y), Rgb(p.argb)), 8)
        << p.what << " at " << p.x << "," << p.y << " is " << std::hex << s.Pixel(p.x, p.y);
  }
  // The source rectangle starts at x 10, the first yellow column of the atlas, so green here would
  // mean that the crop was ignored.
  EXPECT_EQ(Count(s, RECT{200, 10, 240, 50}, Rgb(kGreen), 8), 0) << "the unused part of the atlas";
}

// A child larger than its container's inset is drawn inside the inset only:
// the border stays whole.
TEST_F(WindowDrawing, ChildrenAreClippedToTheInset) {
  // "framed" covers 300,10 to 390,40 and its child starts at 301,11. At 200 by 50 the child would
  // run to 501,61, yet red has to stop at column 388 and row 38, one pixel short of the border.
  Screenshot s = Shot("clipped");
  struct Probe {
    int x, y;
    uint32_t argb;
  } probes[] = {
      {300, 20, kGreen}, {389, 20, kGreen}, {345, 10, kGreen}, {345, 39, kGreen},  // the border
      {301, 11, kRed},   {388, 38, kRed},                                          // the child
      {391, 20, kBlue},  {345, 41, kBlue},                                         // nothing beyond
  };
  for (const auto& p : probes) {
    EXPECT_LE(ColorDistance(s.Pixel(p.x, p.y), Rgb(p.argb)), 8)
        << p.x << "," << p.y << " is " << std::hex << s.Pixel(p.x, p.y);
  }
}

TEST_F(WindowDrawing, TextInItsColourAlignedInsideItsPadding) {
  Screenshot s = Shot("text");
  // "WWW" in 30 px bold: red ink on the left of the left label only.
  EXPECT_GT(Count(s, RECT{10, 100, 130, 140}, Rgb(kRed)), 40);
  // The label is 380 pixels wide but three letters fill only its left end; red past x 200 would
  // mean misplaced or stretched text.
  EXPECT_EQ(Count(s, RECT{200, 100, 390, 140}, Rgb(kRed)), 0);
  // Right-aligned ink ends before the 10-pixel padding.
  EXPECT_GT(Count(s, RECT{270, 150, 380, 190}, Rgb(kBlack)), 40);
  // The label ends at 390 and the padding takes 10, which puts the limit at 380. The two counts
  // leave out column 380 itself, so an edge pixel there decides nothing.
  EXPECT_EQ(Count(s, RECT{381, 150, 390, 190}, Rgb(kBlack)), 0);
  // An empty left half shows that the text was moved to the right, not merely drawn wider.
  EXPECT_EQ(Count(s, RECT{10, 150, 200, 190}, Rgb(kBlack)), 0);
}

TEST_F(WindowDrawing, ButtonImageFollowsItsState) {
  HWND hwnd = window_.GetHWND();
  POINT at = window_.CenterOf("states");
  // The steps build on each other: the pointer stays on the button from here until the move to
  // 300,280, so the press below needs no move of its own.
  RunInput({MoveTo(hwnd, at)});
  EXPECT_LE(ColorDistance(Shot("button_hot").Pixel(20, 210), Rgb(kGreen)), 8);
  RunInput({Press()});
  EXPECT_LE(ColorDistance(Shot("button_pushed").Pixel(20, 210), Rgb(kRed)), 8);
  // The pointer has to leave as well, because a released button that is still under it would show
  // the hot image.
  RunInput({Release(), MoveTo(hwnd, POINT{300, 280})});
  EXPECT_LE(ColorDistance(Shot("button_normal").Pixel(20, 210), Rgb(kBlue)), 8);
  // Disabled last and with the pointer elsewhere, so grey can come only from the disabled state.
  Find("states")->SetEnabled(false);
  EXPECT_LE(ColorDistance(Shot("button_disabled").Pixel(20, 210), Rgb(kGrey)), 8);
}

// The part of the window waiting to be painted after a pointer move, the
// window painted and validated before it.
RECT InvalidAfterMoveTo(HWND hwnd, POINT at) {
  // Painting still pending from an earlier step would be added to the update region and taken for
  // the effect of this move.
  PumpFor(100);
  ValidateRect(hwnd, nullptr);
  // Sent, not posted or made with the real pointer: the call returns once the window has handled
  // the move, and no paint can empty the update region before it is read.
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  RECT invalid{};
  // With nothing to repaint this yields an all-zero rectangle, which is what `none` stands for in
  // the test below. The call does not validate, so the next round clears the region itself.
  GetUpdateRect(hwnd, &invalid, FALSE);
  return invalid;
}

// Entering or leaving a control whose look does not follow the pointer
// repaints nothing; a button repaints its own rectangle only.
TEST_F(WindowDrawing, PointerMovesRepaintOnlyWhatFollowsThePointer) {
  HWND hwnd = window_.GetHWND();
  const RECT none{}, button = Find("states")->GetPos();
  // The order matters, since each case starts where the previous one left the pointer. The second
  // "boxed" expects the button's rectangle because the pointer is leaving the button; the first
  // expects nothing.
  struct Case {
    const char* onto;
    RECT invalid;
  } cases[] = {{"boxed", none},  {"framed", none}, {"states", button},
               {"boxed", button}, {"left", none}};
  for (const auto& c : cases) {
    const RECT invalid = InvalidAfterMoveTo(hwnd, window_.CenterOf(c.onto));
    EXPECT_TRUE(EqualRect(&invalid, &c.invalid))
        << c.onto << ": " << invalid.left << "," << invalid.top << "," << invalid.right << ","
        << invalid.bottom;
  }
}

TEST_F(WindowDrawing, ProgressFillIsInProportionToTheValue) {
  // The cast is unchecked, so "bar" must stay a Progress in the layout.
  auto* bar = static_cast<kit::CProgressUI*>(Find("bar"));
  struct Case {
    int value;
    // At 100 pixels for the full range, each unit is one pixel: 37 fills 37. Values outside the
    // range stop at the ends, 250 at 100 and -3 at 0.
    int filled;  // pixels of the 100-pixel bar
  } cases[] = {{37, 37}, {100, 100}, {250, 100}, {-3, 0}};
  for (const auto& c : cases) {
    // The same bar goes from full to empty in the last step, so green left over from an earlier
    // value would be counted.
    bar->SetValue(c.value);
    Screenshot s = Shot("progress_" + std::to_string(c.value));
    EXPECT_EQ(Count(s, RECT{150, 225, 250, 226}, Rgb(kGreen), 8), c.filled) << c.value;
  }
}

TEST_F(WindowDrawing, TextChangesAreRedrawn) {
  auto* left = static_cast<kit::CLabelUI*>(Find("left"));
  // Clearing comes first: ink that stays on the screen would show that the old text was not
  // erased, and would also make the second count pass for nothing.
  left->SetText("");
  EXPECT_EQ(Count(Shot("text_cleared"), RECT{10, 100, 390, 140}, Rgb(kRed)), 0);
  left->SetText("WWW");
  EXPECT_GT(Count(Shot("text_again"), RECT{10, 100, 390, 140}, Rgb(kRed)), 40);
}

}  // namespace
