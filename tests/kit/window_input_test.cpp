// Real windows on the display, driven by real mouse and keyboard input:
// click delivery, its suppression, hot and pushed states, the caption drag,
// the edit field and the default keys.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/real_input.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"

namespace {

// Several tests use this geometry as plain numbers. The caption covers the top 40 pixels, the same
// height as the first row, and "ok" spans 10,60 to 90,90, so its centre is (50, 75). The point
// (150, 170) lies below the edit field, which ends at 146, and no button is there. Moving a
// control means checking those numbers too.
const char kLayout[] =
    "<Window size=\"300,200\" caption=\"0,0,0,40\">"
    "<VerticalLayout bkcolor=\"#FFFFFFFF\">"
    "  <HorizontalLayout height=\"40\" bkcolor=\"#FF2C8FFF\">"
    "    <Label name=\"title\" width=\"100\" text=\"title\"/>"
    "    <Button name=\"cap_button\" width=\"60\" text=\"b\"/>"
    "    <Text name=\"cap_text\" width=\"60\" text=\"t\"/>"
    "    <RichEdit name=\"cap_edit\" width=\"60\" inset=\"2,2,2,2\"/>"
    "  </HorizontalLayout>"
    "  <Control/>"
    "  <Button name=\"ok\" float=\"true\" pos=\"10,60,90,90\" text=\"ok\"/>"
    "  <Button name=\"hideme\" float=\"true\" pos=\"100,60,180,90\" text=\"hide\"/>"
    "  <Button name=\"disabled\" float=\"true\" pos=\"190,60,270,90\" text=\"off\" enabled=\"false\"/>"
    "  <RichEdit name=\"edit\" float=\"true\" pos=\"10,120,290,146\" inset=\"3,3,3,3\" textcolor=\"#FF000000\"/>"
    "</VerticalLayout></Window>";

class WindowInput : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so tests can use `hwnd_` without checking
  // it. The handle is kept as a copy because GetHWND() turns null once the window has closed, and
  // the Escape test still has to ask about the old handle.
  void SetUp() override {
    ASSERT_TRUE(skin_.ok());
    ASSERT_TRUE(window_.Open());
    hwnd_ = window_.GetHWND();
  }

  kit::CControlUI* Find(const char* name) { return window_.GetPaintManager().FindControl(name); }

  POINT WindowOrigin() {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return POINT{r.left, r.top};
  }

  // Members are built in this order and destroyed in reverse, so the skin exists before the window
  // opens and outlives it.
  ScopedSkin skin_{ZipEntries{{"input.xml", kLayout}}};
  TestWindow window_{"input.xml"};
  HWND hwnd_ = nullptr;
};

TEST_F(WindowInput, WindowTakesTheLayoutSizeAndCallsInitWindowOnce) {
  RECT r;
  GetWindowRect(hwnd_, &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  // A client rectangle starts at 0,0, so its right and bottom are directly the width and height.
  GetClientRect(hwnd_, &r);
  EXPECT_EQ(r.right, 300);  // no frame
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(window_.initCalls, 1);
}

TEST_F(WindowInput, ClickOnAnEnabledButtonNotifiesOnceWithTheSender) {
  ClickAt(hwnd_, window_.CenterOf("ok"));
  EXPECT_EQ(window_.Clicks("ok"), 1);
  // The total count shows that the click brought no other notification with it, and the ASSERT
  // guards the index on the next line.
  ASSERT_EQ(window_.notes.size(), 1u);
  EXPECT_EQ(window_.notes[0].first, "click");
}

TEST_F(WindowInput, HiddenOrDisabledButtonsSendNoClick) {
  // The centre is taken while the button is still shown and is reused for both rounds, so the two
  // clicks land on the same spot.
  POINT hideme = window_.CenterOf("hideme");
  Find("hideme")->SetVisible(false);
  ClickAt(hwnd_, hideme);
  ClickAt(hwnd_, window_.CenterOf("disabled"));
  EXPECT_TRUE(window_.notes.empty());

  // The same places click once the buttons can be clicked.
  Find("hideme")->SetVisible(true);
  Find("disabled")->SetEnabled(true);
  ClickAt(hwnd_, hideme);
  ClickAt(hwnd_, window_.CenterOf("disabled"));
  EXPECT_EQ(window_.Clicks("hideme"), 1);
  EXPECT_EQ(window_.Clicks("disabled"), 1);
}

// Each round changes the button between press and release, so the state at the release is what has
// to stop the click. The button is enabled again before the second press, which would otherwise
// prove nothing about hiding. The pointer stays in place, so that press needs no new move.
TEST_F(WindowInput, ButtonHiddenOrDisabledWhilePressedSendsNoClick) {
  POINT ok = window_.CenterOf("ok");
  RunInput({MoveTo(hwnd_, ok), Press()});
  Find("ok")->SetEnabled(false);
  RunInput({Release()});
  Find("ok")->SetEnabled(true);
  RunInput({Press()});
  Find("ok")->SetVisible(false);
  RunInput({Release()});
  EXPECT_TRUE(window_.notes.empty());
}

TEST_F(WindowInput, PressAndReleaseMustBeOnTheSameControl) {
  POINT ok = window_.CenterOf("ok");
  POINT other = window_.CenterOf("hideme");
  POINT empty{150, 170};
  // Both directions are tried: pressed on one button and released on another, then pressed on
  // empty ground and released on a button.
  RunInput({MoveTo(hwnd_, ok), Press(), MoveTo(hwnd_, other), Release()});
  RunInput({MoveTo(hwnd_, empty), Press(), MoveTo(hwnd_, ok), Release()});
  EXPECT_TRUE(window_.notes.empty());
  // Leaving and coming back before the release still clicks.
  RunInput({MoveTo(hwnd_, ok), Press(), MoveTo(hwnd_, empty), MoveTo(hwnd_, ok), Release()});
  EXPECT_EQ(window_.Clicks("ok"), 1);
}

// A window that appears under a pointer at rest gets no mouse move before
// the press. Wine turns the X server's enter event into one, so this window
// drops every move to be sure: the press still counts on the control under
// the pointer.
class NoMoveWindow : public TestWindow {
 public:
  using TestWindow::TestWindow;
  // Swallows the move before the base class sees it; every other message takes the normal path.
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (uMsg == WM_MOUSEMOVE) return 0;
    return TestWindow::HandleMessage(uMsg, wParam, lParam);
  }
};

TEST(WindowUnderARestingPointer, PressWithoutAMoveFirstClicks) {
  ScopedSkin skin(ZipEntries{{"input.xml", kLayout}});
  NoMoveWindow window("input.xml");
  const POINT origin{120, 120};  // where Open puts the window
  // The pointer is placed before the window exists. "ok" is centred at ((10+90)/2, (60+90)/2) =
  // (50, 75), which is screen point (170, 195) with the window at 120,120. The pump afterwards
  // lets the move settle before Open.
  SetCursorPos(origin.x + 50, origin.y + 75);  // the centre of "ok" once it is there
  PumpFor(200);
  ASSERT_TRUE(window.Open(origin.x, origin.y));
  POINT ok = window.CenterOf("ok");
  // These tie the hard-coded offset above to the layout: if "ok" moves, the test stops here
  // instead of clicking somewhere else.
  ASSERT_EQ(ok.x, 50);
  ASSERT_EQ(ok.y, 75);
  RunInput({Press(), Release()});
  EXPECT_EQ(window.Clicks("ok"), 1);
  RunInput({Press(), Release()});
  EXPECT_EQ(window.Clicks("ok"), 2);
}

TEST_F(WindowInput, HotAndPushedFollowThePointer) {
  kit::CControlUI* ok = Find("ok");
  RunInput({MoveTo(hwnd_, window_.CenterOf("ok"))});
  EXPECT_TRUE(ok->GetState() & kit::kStateHot);
  RunInput({Press()});
  EXPECT_TRUE(ok->GetState() & kit::kStatePushed);
  // The button is still held while the pointer leaves, so pushed has to drop on the move itself
  // and not on the release.
  RunInput({MoveTo(hwnd_, POINT{150, 170})});
  EXPECT_FALSE(ok->GetState() & kit::kStatePushed);
  RunInput({Release()});
  EXPECT_FALSE(ok->GetState() & (kit::kStateHot | kit::kStatePushed));
  // A disabled button never becomes hot.
  RunInput({MoveTo(hwnd_, window_.CenterOf("disabled"))});
  // The whole state is compared with zero, so any other bit would fail here as well as hot.
  EXPECT_EQ(Find("disabled")->GetState(), 0u);
}

TEST_F(WindowInput, CaptionMovesTheWindowExceptOverButtonsAndTexts) {
  struct Case {
    POINT start;  // client point
    bool moves;
  } cases[] = {
      {window_.CenterOf("title"), true},
      {window_.CenterOf("cap_edit"), true},  // an edit field in the caption does not keep the press
      {window_.CenterOf("cap_button"), false},
      {window_.CenterOf("cap_text"), false},
      {POINT{150, 170}, false},  // below the caption
  };
  // The first two cases really move the window, by 60,40 in total, so the origin and the screen
  // point are worked out anew in each round. The start points are client coordinates and stay
  // valid wherever the window is.
  for (const auto& c : cases) {
    POINT before = WindowOrigin();
    POINT from = c.start;
    // The drag is planned in screen coordinates, because client coordinates would shift along with
    // the window being dragged.
    ClientToScreen(hwnd_, &from);
    RunInput({MoveTo(from), Press(), MoveTo(POINT{from.x + 15, from.y + 10}),
              MoveTo(POINT{from.x + 30, from.y + 20}), Release()});
    POINT after = WindowOrigin();
    if (c.moves) {
      // The window must follow the full distance of both steps, 15+15 across and 10+10 down, with
      // nothing lost at the start of the drag.
      EXPECT_EQ(after.x - before.x, 30) << c.start.x << "," << c.start.y;
      EXPECT_EQ(after.y - before.y, 20) << c.start.x << "," << c.start.y;
    } else {
      EXPECT_EQ(after.x, before.x) << c.start.x << "," << c.start.y;
      EXPECT_EQ(after.y, before.y) << c.start.x << "," << c.start.y;
    }
  }
  // The caption's button still clicks.
  ClickAt(hwnd_, window_.CenterOf("cap_button"));
  EXPECT_EQ(window_.Clicks("cap_button"), 1);
}

TEST_F(WindowInput, EditFieldTakesTypingAndText) {
  auto* edit = static_cast<kit::CRichEditUI*>(Find("edit"));
  HWND native = edit->NativeWindow();
  ASSERT_NE(native, nullptr);
  EXPECT_TRUE(IsWindowVisible(native));
  edit->SetText("C:\\Program Files (x86)");
  EXPECT_EQ(edit->GetText(), "C:\\Program Files (x86)");
  char shown[64] = {};
  // Reading the text from the native window shows that SetText reached it and was not just stored
  // in the control.
  GetWindowTextA(native, shown, sizeof shown);
  EXPECT_STREQ(shown, "C:\\Program Files (x86)");

  // Emptied first, so that the typed characters are the whole text afterwards.
  edit->SetText("");
  ClickAt(hwnd_, window_.CenterOf("edit"));
  EXPECT_EQ(GetFocus(), native);
  // The keys are pressed without Shift, so the letters arrive in lower case.
  RunInput({Key('A'), Key('B'), Key('1')});
  EXPECT_EQ(edit->GetText(), "ab1");

  // The native field follows the control's visibility.
  edit->SetVisible(false);
  PumpFor(100);
  EXPECT_FALSE(IsWindowVisible(native));
}

TEST_F(WindowInput, CenterWindowUsesTheWorkAreaOrTheOwner) {
  window_.CenterWindow();
  RECT r;
  GetWindowRect(hwnd_, &r);
  MONITORINFO info = {};
  // GetMonitorInfo fails unless the structure's size is filled in first.
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &info);
  const RECT& work = info.rcWork;
  // Without an owner the window is centred in the work area. In one from 0,0 to 1920,1040 that
  // gives left (1920-300)/2 = 810 and top (1040-200)/2 = 420.
  EXPECT_EQ(r.left, work.left + (work.right - work.left - 300) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 200) / 2);

  // The owner goes to a known place away from the centre, so 50,60 below can only come from the
  // owner and not from the work area.
  MoveWindow(hwnd_, 50, 60, 300, 200, TRUE);
  TestWindow owned("input.xml");
  ASSERT_TRUE(owned.Create(hwnd_, "owned", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 700, 500, 0, 0));
  owned.CenterWindow();
  RECT o;
  GetWindowRect(owned.GetHWND(), &o);
  EXPECT_EQ(o.left, 50);  // same size as its owner, so on top of it
  EXPECT_EQ(o.top, 60);
}

TEST_F(WindowInput, EscapeClosesByDefault) {
  // Real key presses go to the foreground window, so this one has to be in front first.
  SetForegroundWindow(hwnd_);
  RunInput({Key(VK_ESCAPE)});
  // Waits for the window to go, for at most two seconds, instead of expecting it to be gone as
  // soon as the key was sent.
  PumpUntil([&] { return !IsWindow(hwnd_); }, 2000);
  EXPECT_FALSE(IsWindow(hwnd_));
  EXPECT_EQ(window_.GetHWND(), nullptr);
}

class KeepOpenWindow : public TestWindow {
 public:
  using TestWindow::TestWindow;
  // Records each key it is offered. TRUE for Escape is what keeps the window open in the test
  // below; other keys get FALSE.
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override {
    keys.push_back(static_cast<int>(key));
    return key == VK_ESCAPE ? TRUE : FALSE;
  }
  std::vector<int> keys;
};

TEST(WindowKeys, OverriddenEscapeKeepsTheWindowAndEnterReachesTheField) {
  ScopedSkin skin(ZipEntries{{"input.xml", kLayout}});
  KeepOpenWindow window("input.xml");
  ASSERT_TRUE(window.Open());
  // Puts the focus in the edit field, so the test covers keys that arrive while a native child
  // window has the focus.
  ClickAt(window.GetHWND(), window.CenterOf("edit"));
  RunInput({Key(VK_ESCAPE), Key(VK_RETURN)});
  EXPECT_TRUE(IsWindow(window.GetHWND()));
  EXPECT_EQ(window.keys, (std::vector<int>{VK_ESCAPE, VK_RETURN}));
}

// A window that leaves Notify to the kit gets clicks through its CNotifyPump.
class PumpWindow : public kit::WindowImplBase {
 public:
  std::string GetWindowClassName() const override { return "KitPumpWindow"; }
  std::string GetSkinFile() const override { return "input.xml"; }
};

TEST(WindowNotifyPump, HandlersGetTheNotificationsOfTheirType) {
  ScopedSkin skin(ZipEntries{{"input.xml", kLayout}});
  PumpWindow window;
  std::vector<std::string> clicked;
  window.SetNotifyHandler("click", [&](kit::TNotifyUI& msg) { clicked.push_back(msg.pSender->GetName()); });
  // Topmost, so that the real mouse clicks land on this window and not on another one above it.
  ASSERT_TRUE(window.Create(nullptr, "pump", WS_POPUP | WS_VISIBLE | WS_CAPTION, WS_EX_TOPMOST, 120, 120));
  PumpFor(200);
  kit::CControlUI* ok = window.GetPaintManager().FindControl("ok");
  // The layout is brought up to date before the position is read, as the click point is computed
  // from it.
  window.GetPaintManager().UpdateLayout();
  const RECT& r = ok->GetPos();
  ClickAt(window.GetHWND(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_EQ(clicked, std::vector<std::string>{"ok"});
  // A null handler takes the registration away, so the second click must leave the count at 1.
  window.SetNotifyHandler("click", nullptr);
  ClickAt(window.GetHWND(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_EQ(clicked.size(), 1u);
}

}  // namespace
