// A container taller than its window: the scroll bar's parts from the
// `Default` of VScrollBar, the wheel, the buttons, dragging the thumb, the
// sepheight band, and the lines a screen reader is told are out of the view.
#include <gtest/gtest.h>

#include <oleacc.h>

#include "kit/kit.h"
#include "kit/controls/scroll_bar.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/msaa.h"
#include "tests/kit/support/real_input.h"
#include "tests/kit/support/screenshot.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"

namespace {

// Written without alpha, the form in which the screenshot's pixels are compared; the PNG below
// uses the same colours with an alpha byte in front.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// The text container gets 200 of the window's 240 pixels: 20 go to the spacer above and 20 to its
// bottom padding. The bar's settings are attributes inside an attribute, so their quotes have to
// be written as &quot;.
std::string Layout() {
  std::string lines;
  for (int i = 0; i < 60; ++i) {
    lines += "<Label name=\"line" + std::to_string(i) + "\" height=\"16\" textcolor=\"#FF000000\" text=\"line " +
             std::to_string(i) + "\"/>";
  }
  return "<Window size=\"300,240\">"
         "<Default name=\"VScrollBar\" shared=\"true\" value=\"width=&quot;8&quot; showbutton1=&quot;true&quot; "
         "showbutton2=&quot;true&quot; button1normalimage=&quot;file='scroll.png' source='0,0,8,8'&quot; "
         "button2normalimage=&quot;file='scroll.png' source='0,42,8,50'&quot; "
         "thumbnormalimage=&quot;file='scroll.png' source='0,8,8,25' corner='5,5,5,5'&quot;\"/>"
         "<VerticalLayout bkcolor=\"#FFFFFFFF\">"
         "  <Control height=\"20\"/>"
         "  <VerticalLayout name=\"text\" padding=\"10,0,10,20\" vscrollbar=\"true\" sepheight=\"4\">" +
         lines + "</VerticalLayout></VerticalLayout></Window>";
}

// The strip: red up button, green thumb, blue down button.
std::string ScrollStrip() {
  return MakePng(8, 50, [](int, int y) -> uint32_t {
    if (y < 8) return 0xFFFF0000;
    if (y < 25) return 0xFF00FF00;
    if (y >= 42) return 0xFF0000FF;
    // Rows 25 to 41 belong to none of the source rectangles in the Default, so grey on the screen
    // would mean a part was cut from the wrong place.
    return 0xFF888888;
  });
}

class WindowScrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(skin_.ok());
    ASSERT_TRUE(window_.Open());
    text_ = static_cast<kit::CContainerUI*>(window_.GetPaintManager().FindControl("text"));
    ASSERT_NE(text_, nullptr);
    // The layout is computed before the tests read the scroll range and the rectangles of the
    // bar's parts.
    window_.GetPaintManager().UpdateLayout();
    bar_ = text_->GetVerticalScrollBar();
    ASSERT_NE(bar_, nullptr);
  }

  // Of a RECT, or of a kit::Edges (the scroll bar's parts).
  template <class Box>
  POINT Center(const Box& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  ScopedSkin skin_{ZipEntries{{"scroll.xml", Layout()}, {"scroll.png", ScrollStrip()}}};
  TestWindow window_{"scroll.xml"};
  kit::CContainerUI* text_ = nullptr;
  kit::CScrollBarUI* bar_ = nullptr;
};

TEST_F(WindowScrolling, BarShowsItsThreePartsFromTheDefault) {
  // 60 lines of 16 in a view of 200: 760 to scroll.
  EXPECT_EQ(text_->GetScrollRange(), 60 * 16 - 200);
  EXPECT_EQ(bar_->GetBarWidth(), 8);
  PumpFor(100);
  Screenshot s = Screenshot::OfWindow(window_.GetHWND());
  s.SavePng(ScreenshotPath("kit", "scroll_top"));
  kit::ScrollBarParts p = bar_->GetParts();
  EXPECT_EQ(s.Pixel(Center(p.button1).x, Center(p.button1).y), kRed);
  EXPECT_EQ(s.Pixel(Center(p.button2).x, Center(p.button2).y), kBlue);
  EXPECT_EQ(s.Pixel(Center(p.thumb).x, Center(p.thumb).y), kGreen);
  // At scroll position 0 the thumb sits directly against the up button.
  EXPECT_EQ(p.thumb.top, p.button1.bottom);
}

TEST_F(WindowScrolling, WheelAndButtonsScroll) {
  HWND hwnd = window_.GetHWND();
  // A negative delta turns the wheel towards the user and scrolls down. One notch is worth three
  // line steps.
  RunInput({MoveTo(hwnd, Center(text_->GetContentRect())), Wheel(-WHEEL_DELTA)});
  EXPECT_EQ(text_->GetScrollPos(), 3 * kit::CScrollBarUI::kLineStep);
  // Two notches up would be six line steps from a position of three, so the position has to stop
  // at 0 and not go negative.
  RunInput({Wheel(WHEEL_DELTA), Wheel(WHEEL_DELTA)});
  EXPECT_EQ(text_->GetScrollPos(), 0);
  // A button scrolls by a single line step, a third of a wheel notch.
  ClickAt(hwnd, Center(bar_->GetParts().button2));
  EXPECT_EQ(text_->GetScrollPos(), kit::CScrollBarUI::kLineStep);
  ClickAt(hwnd, Center(bar_->GetParts().button1));
  EXPECT_EQ(text_->GetScrollPos(), 0);
  EXPECT_TRUE(window_.notes.empty());  // scrolling clicks nothing
}

TEST_F(WindowScrolling, DraggingTheThumbToTheEndShowsTheLastLine) {
  HWND hwnd = window_.GetHWND();
  kit::ScrollBarParts p = bar_->GetParts();
  POINT grip = Center(p.thumb);
  // The last move ends 40 pixels below the track, so the thumb has to stop at the end while it
  // still follows the pointer outside the bar.
  RunInput({MoveTo(hwnd, grip), Press(), MoveTo(hwnd, POINT{grip.x, grip.y + 60}),
            MoveTo(hwnd, POINT{grip.x, p.track.bottom + 40}), Release()});
  EXPECT_EQ(text_->GetScrollPos(), text_->GetScrollRange());
  kit::CControlUI* last = window_.GetPaintManager().FindControl("line59");
  // At the end the content is shifted by 760, which puts the bottom of the last line, at 960,
  // exactly on the bottom edge of the 200 pixel view.
  EXPECT_EQ(last->GetPos().bottom, text_->GetContentRect().bottom);
  PumpFor(100);
  Screenshot s = Screenshot::OfWindow(hwnd);
  s.SavePng(ScreenshotPath("kit", "scroll_end"));
  // The parts are fetched again, as those in `p` were taken before the thumb moved.
  kit::ScrollBarParts end = bar_->GetParts();
  EXPECT_EQ(end.thumb.bottom, end.track.bottom);
  EXPECT_EQ(s.Pixel(Center(end.thumb).x, Center(end.thumb).y), kGreen);
  // Some ink of the last line is on screen.
  const RECT& r = last->GetPos();
  int ink = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    // Counts the nearly black pixels in the first 60 columns of the line. The tolerance lets
    // softened glyph edges count, so the check does not depend on exact font rendering.
    for (int x = r.left; x < r.left + 60; ++x) ink += ColorDistance(s.Pixel(x, y), 0) < 100;
  }
  EXPECT_GT(ink, 10);
}

TEST_F(WindowScrolling, SepHeightBandDragsTheHeight) {
  HWND hwnd = window_.GetHWND();
  auto* layout = static_cast<kit::CVerticalLayoutUI*>(text_);
  RECT band = layout->GetSepRect();
  EXPECT_EQ(band.bottom - band.top, 4);
  long before = text_->GetPos().bottom - text_->GetPos().top;
  POINT grip = Center(band);
  // Dragging the band up by 50, in two steps, makes the container that much shorter.
  RunInput({MoveTo(hwnd, grip), Press(), MoveTo(hwnd, POINT{grip.x, grip.y - 25}),
            MoveTo(hwnd, POINT{grip.x, grip.y - 50}), Release()});
  window_.GetPaintManager().UpdateLayout();
  EXPECT_EQ(text_->GetPos().bottom - text_->GetPos().top, before - 50);
  // A shorter view leaves more to scroll: from a height of 200 it shrinks to 150, and the range
  // grows from 760 to 960-150 = 810.
  EXPECT_EQ(text_->GetScrollRange(), 60 * 16 - (before - 50));
}

// A screen reader is told which lines are scrolled out of the view.
TEST_F(WindowScrolling, LinesOutOfTheViewAreOffscreenToScreenReaders) {
  ComScope com;
  IAccessible* acc = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(window_.GetHWND(), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&acc)),
            S_OK);
  auto offscreen = [&](const char* name) {
    VARIANT child, state;
    VariantInit(&child);
    VariantInit(&state);
    child.vt = VT_I4;
    child.lVal = window_.GetPaintManager().AccessibleIdOf(window_.GetPaintManager().FindControl(name));
    acc->get_accState(child, &state);
    return (state.lVal & STATE_SYSTEM_OFFSCREEN) != 0;
  };
  EXPECT_FALSE(offscreen("line0"));
  EXPECT_TRUE(offscreen("line59"));
  text_->SetScrollPos(text_->GetScrollRange());
  PumpFor(100);
  EXPECT_TRUE(offscreen("line0"));
  EXPECT_FALSE(offscreen("line59"));
  acc->Release();
}

}  // namespace
