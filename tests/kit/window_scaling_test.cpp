// A real window at another DPI, as WM_DPICHANGED tells it when it moves to
// another monitor: it takes the suggested rectangle, lays its controls out
// at the new scale, draws the art made for that scale, its borders, texts
// and focus mark scaled, and clicks land on the scaled controls.
#include <gtest/gtest.h>

#include <string>

#include "kit/drawing/edges_win.h"
#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/real_input.h"
#include "tests/kit/support/screenshot.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlue = 0x2C8FFF, kGreen = 0x00FF00, kBlack = 0x000000;

const char kLayout[] =
    "<Window size=\"300,200\" caption=\"0,0,0,30\">"
    "<Font id=\"0\" name=\"DejaVu Sans\" size=\"20\" default=\"true\"/>"
    "<VerticalLayout bkcolor=\"#FFFFFFFF\">"
    "  <Button name=\"art\" float=\"true\" pos=\"20,40,120,80\" normalimage=\"art.png\"/>"
    "  <Control name=\"boxed\" float=\"true\" pos=\"150,40,190,80\" bordersize=\"2\""
    "           bordercolor=\"#FF000000\"/>"
    "  <Label name=\"text\" float=\"true\" pos=\"20,100,280,150\" textcolor=\"#FF000000\" text=\"HH\"/>"
    "  <Button name=\"other\" float=\"true\" pos=\"200,160,280,190\" text=\"x\"/>"
    "</VerticalLayout></Window>";

// The plain art is blue, the double art green: what is on the screen tells
// which one the window chose.
ZipEntries Skin() {
  return {{"scale.xml", kLayout},
          {"art.png", MakePng(100, 40, [](int, int) { return 0xFF000000u | kBlue; })},
          {"art@2x.png", MakePng(200, 80, [](int, int) { return 0xFF000000u | kGreen; })}};
}

class WindowScaling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(skin_.ok());
    ASSERT_TRUE(window_.Open(40, 40));
    hwnd_ = window_.GetHWND();
    SetForegroundWindow(hwnd_);
    PumpFor(100);
  }

  // As the system sends it: the new DPI and the window's new rectangle.
  void ChangeDpi(int dpi, SIZE size) {
    RECT window;
    GetWindowRect(hwnd_, &window);
    RECT suggested{window.left, window.top, window.left + size.cx, window.top + size.cy};
    SendMessageA(hwnd_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    PumpFor(150);
  }

  RECT PosOf(const char* name) {
    window_.GetPaintManager().UpdateLayout();
    return window_.GetPaintManager().FindControl(name)->GetPos();
  }

  Screenshot Shot(const std::string& name) {
    PumpFor(100);
    Screenshot shot = Screenshot::OfWindow(hwnd_);
    EXPECT_TRUE(shot.SavePng(ScreenshotPath("kit", name)));
    return shot;
  }

  ScopedSkin skin_{Skin()};
  TestWindow window_{"scale.xml"};
  HWND hwnd_ = nullptr;
};

// Rows of a rectangle that hold a pixel of that colour.
int RowsWith(const Screenshot& s, const RECT& r, uint32_t rgb) {
  int rows = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    bool found = false;
    for (int x = r.left; x < r.right && !found; ++x) found = ColorDistance(s.Pixel(x, y), rgb) <= 60;
    rows += found;
  }
  return rows;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST_F(WindowScaling, ControlsArtBordersAndTextFollowTheDpi) {
  EXPECT_EQ(window_.GetPaintManager().Scale().dpi(), 96);
  Screenshot plain = Shot("scale_96");
  EXPECT_TRUE(SameRect(PosOf("art"), RECT{20, 40, 120, 80}));
  EXPECT_EQ(plain.Pixel(70, 60), kBlue) << "the plain art";
  const int plainText = RowsWith(plain, PosOf("text"), kBlack);
  ASSERT_GT(plainText, 5);

  struct Step {
    int dpi;
    uint32_t art;  // what the button shows
    int border;    // width of the 2-pixel border
  } steps[] = {{192, kGreen, 4}, {144, kGreen, 3}, {120, kBlue, 3}, {96, kBlue, 2}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.dpi);
    const kit::DpiScale scale(step.dpi);
    const SIZE size{scale.Length(300), scale.Length(200)};
    ChangeDpi(step.dpi, size);
    RECT client;
    GetClientRect(hwnd_, &client);
    EXPECT_EQ(client.right, size.cx) << "the suggested rectangle is taken";
    EXPECT_EQ(client.bottom, size.cy);
    const RECT art = PosOf("art");
    EXPECT_TRUE(SameRect(art, kit::ToRect(scale.Rect(kit::Edges{20, 40, 120, 80}))));
    Screenshot s = Shot("scale_" + std::to_string(step.dpi));
    EXPECT_EQ(s.Pixel((art.left + art.right) / 2, (art.top + art.bottom) / 2), step.art);
    EXPECT_EQ(s.Pixel(art.right - 1, art.bottom - 1), step.art) << "the art fills the scaled button";

    const RECT boxed = PosOf("boxed");
    const int mid = (boxed.top + boxed.bottom) / 2;
    EXPECT_EQ(s.Pixel(boxed.left + step.border - 1, mid), kBlack) << "last pixel of the border";
    EXPECT_EQ(s.Pixel(boxed.left + step.border, mid), kWhite) << "inside the border";

    // The text's height grows with the scale (one row either way).
    const int rows = RowsWith(s, PosOf("text"), kBlack);
    EXPECT_NEAR(rows, scale.Length(plainText), 2);
  }
}

TEST_F(WindowScaling, ClicksCaptionAndFocusMarkAtTheScale) {
  ChangeDpi(192, SIZE{600, 400});
  // A click at the centre of the scaled button, which at 96 DPI would be
  // outside every control.
  const POINT other = window_.CenterOf("other");
  EXPECT_EQ(other.x, 480);
  EXPECT_EQ(other.y, 350);
  ClickAt(hwnd_, other);
  EXPECT_EQ(window_.Clicks("other"), 1);

  // The caption band is 30 layout pixels high: 60 here.
  EXPECT_EQ(window_.GetPaintManager().HitTestFrame(POINT{250, 55}), HTCAPTION);
  EXPECT_EQ(window_.GetPaintManager().HitTestFrame(POINT{250, 65}), HTCLIENT);

  // The mark sits 2 layout pixels (4 here) outside the focused control.
  window_.GetPaintManager().FindControl("other")->SetFocus();
  RunInput({Key(VK_SHIFT)});
  Screenshot s = Shot("scale_focus_192");
  const RECT r = PosOf("other");
  auto marked = [&](int dy) {
    int n = 0;
    for (int x = r.left; x < r.right; ++x) n += s.Pixel(x, r.top - dy) != kWhite;
    return n;
  };
  EXPECT_GT(marked(4), 20);
  EXPECT_EQ(marked(2), 0);
  EXPECT_EQ(marked(6), 0);
}

}  // namespace
