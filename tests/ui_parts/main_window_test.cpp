// The installer's main window itself (built from the skin resource linked
// into this exe) as the user sees it while values arrive: the status texts
// and the bar, the picture timer, minimise and restore, the focus of each
// page. No installation runs: the values are posted as the worker posts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/drawing/image_cache.h"
#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/screenshot.h"
#include "ui/background_rotation.h"
#include "ui/install_relay.h"
#include "ui/main_frame.h"
#include "ui/window_height.h"

namespace {

constexpr DWORD kInstallerStyle = 0x96C80000;
constexpr int kBaseHeight = 357;
constexpr int kProgressAreaHeight = 55;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::CPaintManagerUI::SetInstance(GetModuleHandleA(nullptr));
    frame_ = std::make_unique<MainFrame>("", false, log_);
    ASSERT_TRUE(frame_->Create(nullptr, "CorvantaTransferSetup", kInstallerStyle, 0, 0, 0, 0, 0));
    hwnd_ = frame_->GetHWND();
    frame_->CenterWindow();
    ::ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    PumpFor(300);
  }
  void TearDown() override {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    PumpFor(100);  // also takes the quit message the window posts
    frame_.reset();
  }

  kit::CControlUI* Find(const char* name) { return frame_->GetPaintManager().FindControl(name); }
  int Height() {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
  }
  int Page() { return static_cast<kit::CTabLayoutUI*>(Find("wizard_setup_tab"))->GetCurSel(); }
  std::string Focused() {
    kit::CControlUI* f = frame_->GetPaintManager().GetFocus();
    return f ? f->GetName() : "";
  }
  // The window as the INSTALL step leaves it, without a worker.
  void ShowProgressPage() {
    ChangeWindowHeight(hwnd_, kProgressAreaHeight);
    static_cast<kit::CTabLayoutUI*>(Find("wizard_setup_tab"))->SelectItem(1, true);
    PumpFor(100);
  }

  RunLog log_;  // not opened: nothing is written
  std::unique_ptr<MainFrame> frame_;
  HWND hwnd_ = nullptr;
};

TEST_F(MainWindow, EachPageShowsWithItsMainButtonFocused) {
  EXPECT_EQ(Focused(), "btn_install");
  ShowProgressPage();
  EXPECT_EQ(Focused(), "btn_hide");
  PostInstallStatus(hwnd_, InstallStatus::Finished);
  PumpFor(200);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Focused(), "btn_exec");
}

TEST_F(MainWindow, StatusTextsAndBarAsTheWindowShowsThem) {
  ShowProgressPage();
  auto* bar = static_cast<kit::CProgressUI*>(Find("slr_progress"));
  kit::CControlUI* tip = Find("progress_tip");
  struct Case {
    bool status;  // else a progress value
    int value;
    const char* text;
    int bar;
  } cases[] = {
      {true, 1, "2%", 2},     {true, 2, "5%", 5},       {false, 37, "37%", 37},
      {false, 120, "120%", 100}, {false, -4, "-4%", 0}, {true, 3, "85%", 85},
      {true, 4, "95%", 95},   {true, 5, "98%", 98},
  };
  Screenshot before = Screenshot::OfWindow(hwnd_);
  for (const auto& c : cases) {
    if (c.status) {
      PostInstallStatus(hwnd_, static_cast<InstallStatus>(c.value));
    } else {
      PostInstallProgress(hwnd_, c.value);
    }
    PumpFor(50);
    EXPECT_EQ(tip->GetText(), c.text) << c.value;
    EXPECT_EQ(bar->GetValue(), c.bar) << c.value;
  }
  Screenshot shown = Screenshot::OfWindow(hwnd_);
  EXPECT_TRUE(shown.SavePng(ScreenshotPath("main_window", "status_98")));
  // The bar's green fill reaches 98% of its width, and its text is white.
  const RECT& b = bar->GetPos();
  const int end = b.left + (b.right - b.left) * 98 / 100;
  EXPECT_GT(ColorDistance(shown.Pixel(end - 3, b.top + 1), 0x60ABFF), 40) << "filled";
  EXPECT_LE(ColorDistance(shown.Pixel(end + 3, b.top + 1), 0x60ABFF), 8) << "empty";
  int white = 0;
  const RECT& t = tip->GetPos();
  for (int y = t.top; y < t.bottom; ++y) {
    for (int x = t.left; x < t.left + 40; ++x) white += ColorDistance(shown.Pixel(x, y), 0xFFFFFF) < 60;
  }
  EXPECT_GT(white, 10) << "98% written in white";
}

TEST_F(MainWindow, PicturesRotateOnTheTimerOnly) {
  ShowProgressPage();
  kit::CControlUI* picture = Find("progress_png");
  EXPECT_EQ(picture->GetBkImage(), "bg0.png");
  SendMessageA(hwnd_, WM_TIMER, kBackgroundTimerId + 1, 0);  // another timer
  EXPECT_EQ(picture->GetBkImage(), "bg0.png");
  const char* expected[] = {"bg1.jpg", "bg2.jpg", "bg0.jpg", "bg1.jpg"};
  for (const char* file : expected) {
    SendMessageA(hwnd_, WM_TIMER, kBackgroundTimerId, 0);
    EXPECT_EQ(picture->GetBkImage(), std::string("file='") + file + "'");
  }
  // What the window shows is that picture.
  PumpFor(100);
  Screenshot s = Screenshot::OfWindow(hwnd_);
  Gdiplus::Bitmap* bg1 = kit::FindSkinImage("bg1.jpg");
  ASSERT_NE(bg1, nullptr);
  const RECT& at = picture->GetPos();
  int wrong = 0;
  for (int y = 60; y < 320; y += 37) {
    for (int x = 5; x < 650; x += 41) {
      Gdiplus::Color c;
      bg1->GetPixel(x, y, &c);
      wrong += ColorDistance(s.Pixel(at.left + x, at.top + y), c.GetValue() & 0xFFFFFF) > 3;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(MainWindow, MinimiseThenTheFinalStatusRestoresOnTheFinishPage) {
  frame_->OnControlClick(Find("btn_min"));
  PumpFor(100);
  EXPECT_TRUE(IsIconic(hwnd_));
  SendMessageA(hwnd_, WM_SYSCOMMAND, SC_RESTORE, 0);
  PumpFor(100);
  EXPECT_FALSE(IsIconic(hwnd_));
  EXPECT_EQ(Height(), kBaseHeight);

  ShowProgressPage();
  frame_->OnControlClick(Find("btn_hide"));
  PumpFor(100);
  EXPECT_TRUE(IsIconic(hwnd_));
  PostInstallStatus(hwnd_, InstallStatus::Finished);
  PumpFor(200);
  EXPECT_FALSE(IsIconic(hwnd_));
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Height(), kBaseHeight);
  EXPECT_TRUE(Find("btn_close")->IsShown());
}

}  // namespace
