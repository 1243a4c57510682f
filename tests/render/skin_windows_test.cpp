// Opens each window of the real skin package (the "ZIPRES" resource linked
// into this exe), keeps a screenshot of it and checks its size and pixels
// that only the intended layout puts there. At 96 DPI every screenshot must
// also be, pixel for pixel, the one in reference_96dpi/: what these windows
// showed before the kit learnt to scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kit/drawing/image_cache.h"
#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/screenshot.h"
#include "tests/kit/support/test_window.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint32_t kBlueBand = 0x2C8FFF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr DWORD kInstallerStyle = 0x96C80000;

class SkinWindow : public TestWindow {
 public:
  SkinWindow(const char* file, kit::ResourceType type) : TestWindow(file, type, 151) {}
  std::string GetWindowClassName() const override { return "KitSkinWindow"; }

  bool OpenAsInstaller(DWORD exStyle) {
    if (!Create(nullptr, "skin", kInstallerStyle, exStyle | WS_EX_TOPMOST, 40, 40)) return false;
    SetWindowPos(GetHWND(), HWND_TOPMOST, 40, 40, 0, 0, SWP_NOSIZE);
    ShowWindow(true);
    UpdateWindow(GetHWND());
    PumpFor(300);
    return true;
  }
  kit::CControlUI* Find(const char* name) { return GetPaintManager().FindControl(name); }
  RECT PosOf(const char* name) {
    GetPaintManager().UpdateLayout();
    kit::CControlUI* c = Find(name);
    return c ? c->GetPos() : RECT{};
  }
};

SIZE WindowSize(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Pixels of the screenshot that differ from the reference of that name (all
// of them when the sizes differ or there is no reference).
int PixelsUnlikeReference(const Screenshot& shot, const std::string& name) {
  const char* source = std::getenv("CORVANTA_SOURCE_DIR");
  const std::string path =
      WindowsPathOf(std::string(source ? source : "") + "/tests/render/reference_96dpi/" + name + ".png");
  std::unique_ptr<Gdiplus::Bitmap> reference = kit::DecodeImage(ReadFileBytes(path));
  const int all = shot.width() * shot.height();
  if (!reference || static_cast<int>(reference->GetWidth()) != shot.width() ||
      static_cast<int>(reference->GetHeight()) != shot.height()) {
    return all;
  }
  Gdiplus::Rect whole(0, 0, shot.width(), shot.height());
  Gdiplus::BitmapData data = {};
  if (reference->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
    return all;
  }
  int differing = 0;
  for (int y = 0; y < shot.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
    for (int x = 0; x < shot.width(); ++x) differing += (row[x] & 0xFFFFFF) != shot.Pixel(x, y);
  }
  reference->UnlockBits(&data);
  return differing;
}

Screenshot Shoot(HWND hwnd, const std::string& name) {
  PumpFor(200);
  Screenshot shot = Screenshot::OfWindow(hwnd);
  EXPECT_TRUE(shot.SavePng(ScreenshotPath("render", name))) << name;
  EXPECT_EQ(PixelsUnlikeReference(shot, name), 0)
      << name << ": the window no longer draws at 96 DPI as before (see the screenshot)";
  return shot;
}

// Pixels within `tolerance` of a colour inside a rectangle.
int Count(const Screenshot& s, const RECT& r, uint32_t rgb, int tolerance) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += ColorDistance(s.Pixel(x, y), rgb) <= tolerance;
  }
  return n;
}

// An image of the package drawn unscaled at `at`: its opaque pixels on the
// grid of `step` must be on the screen as they are in the file.
void ExpectImageAt(const Screenshot& s, const char* file, POINT at, int step, const RECT* skip = nullptr) {
  Gdiplus::Bitmap* image = kit::FindSkinImage(file);
  ASSERT_NE(image, nullptr) << file;
  int compared = 0, wrong = 0;
  for (UINT y = 0; y < image->GetHeight(); y += step) {
    for (UINT x = 0; x < image->GetWidth(); x += step) {
      POINT p{at.x + static_cast<LONG>(x), at.y + static_cast<LONG>(y)};
      if (skip && PtInRect(skip, p)) continue;
      Gdiplus::Color c;
      image->GetPixel(x, y, &c);
      if (c.GetA() != 255) continue;
      ++compared;
      wrong += ColorDistance(s.Pixel(p.x, p.y), c.GetValue() & 0xFFFFFF) > 3;
    }
  }
  EXPECT_GT(compared, 0) << file;
  EXPECT_EQ(wrong, 0) << file << ": " << wrong << " of " << compared << " pixels differ";
}

class SkinWindows : public ::testing::Test {
 protected:
  // The main window comes first, as in the installer: it loads the package
  // and declares the shared fonts the other windows use.
  void SetUp() override {
    main_ = std::make_unique<SkinWindow>("install.xml", kit::ResourceType::kZipResource);
    ASSERT_TRUE(main_->OpenAsInstaller(0));
    ASSERT_EQ(main_->initCalls, 1);
  }
  std::unique_ptr<SkinWindow> main_;
};

TEST_F(SkinWindows, MainWindowPage0) {
  HWND hwnd = main_->GetHWND();
  SIZE size = WindowSize(hwnd);
  EXPECT_EQ(size.cx, 658);
  EXPECT_EQ(size.cy, 357);
  Screenshot s = Shoot(hwnd, "main_page0");
  EXPECT_EQ(s.Pixel(0, 200), 0xBCBCBCu);  // the page's border, left
  EXPECT_EQ(s.Pixel(657, 200), 0xBCBCBCu);  // and right: the white column stays inside
  EXPECT_EQ(s.Pixel(300, 150), kWhite);     // the white page
  ExpectImageAt(s, "logo_line.png", POINT{15, 11}, 1);
  ExpectImageAt(s, "close2.png", POINT{629, 11}, 1);
  RECT rightBorder{657, 0, 658, 357};  // the rule ends where the page's border begins
  ExpectImageAt(s, "line.png", POINT{2, 46}, 1, &rightBorder);
  RECT install = main_->PosOf("btn_install");
  EXPECT_EQ(install.right - install.left, 154);
  EXPECT_EQ(install.bottom - install.top, 66);
  // The button's picture, less where "INSTALL" is written over it.
  RECT text{install.left, install.top, install.right, install.top + 48};
  ExpectImageAt(s, "btn_installation_normal.png", POINT{install.left, install.top}, 2, &text);
  EXPECT_GT(Count(s, text, kWhite, 30), 30) << "the white INSTALL text";
  // The two links are written in the blue of the band.
  EXPECT_GT(Count(s, main_->PosOf("btn_PrivacyPolicy"), kBlueBand, 60), 10);
  EXPECT_GT(Count(s, main_->PosOf("btn_EULA"), kBlueBand, 60), 10);
  EXPECT_GT(Count(s, main_->PosOf("label_titil"), 0x333333, 40), 50) << "the title";
  EXPECT_FALSE(main_->Find("more_config_info")->IsShown());
}

TEST_F(SkinWindows, MainWindowPage0WithThePathRow) {
  HWND hwnd = main_->GetHWND();
  main_->Find("more_config_info")->SetVisible(true);
  main_->Find("edit_dir")->SetText("C:\\Program Files (x86)");
  RECT r;
  GetWindowRect(hwnd, &r);
  MoveWindow(hwnd, r.left, r.top, 658, 357 + 60, TRUE);
  Screenshot s = Shoot(hwnd, "main_page0_path");
  RECT row = main_->PosOf("more_config_info");
  EXPECT_EQ(s.Pixel(row.left + 3, row.top + 3), 0xF7F9FCu);
  HWND edit = static_cast<kit::CRichEditUI*>(main_->Find("edit_dir"))->NativeWindow();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(IsWindowVisible(edit));
  RECT field = main_->PosOf("edit_dir");
  EXPECT_GT(Count(s, field, 0x000000, 60), 20) << "the folder in the field";

  // The field, its native edit and Browse stay in the 30-pixel row: the
  // field's bottom edge is drawn, and below the row there is only the panel.
  RECT pathRow = main_->PosOf("label_space");
  EXPECT_EQ(pathRow.bottom - pathRow.top, 30);
  EXPECT_EQ(field.top, pathRow.top);
  EXPECT_EQ(field.bottom, pathRow.bottom);
  RECT browse = main_->PosOf("btn_select_dir");
  EXPECT_EQ(browse.bottom, pathRow.bottom);
  for (int x : {field.left + 100, field.left + 200, field.left + 300}) {
    EXPECT_LE(ColorDistance(s.Pixel(x, field.bottom - 1), 0xE1E6EE), 16) << "field edge at x " << x;
  }
  RECT nativeRect;
  GetWindowRect(edit, &nativeRect);
  MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&nativeRect), 2);
  EXPECT_LE(nativeRect.bottom, pathRow.bottom);
  RECT belowRow{row.left, pathRow.bottom, 657, row.bottom};  // x 657 is the page's border
  EXPECT_EQ(Count(s, belowRow, 0xF7F9FC, 0), (657 - row.left) * (row.bottom - pathRow.bottom))
      << "only the panel below the path row";
}

TEST_F(SkinWindows, MainWindowPage1) {
  HWND hwnd = main_->GetHWND();
  ASSERT_TRUE(static_cast<kit::CTabLayoutUI*>(main_->Find("wizard_setup_tab"))->SelectItem(1, true));
  Screenshot base = Shoot(hwnd, "main_page1");
  RECT titleBar{0, 11, 656, 37};  // logo and buttons are drawn over the picture
  ExpectImageAt(base, "bg0.png", POINT{1, 1}, 7, &titleBar);
  // At the layout's size only the 30-pixel blue strip shows below the picture.
  EXPECT_EQ(base.Pixel(300, 330), kBlueBand);
  EXPECT_EQ(base.Pixel(300, 354), kBlueBand);
  EXPECT_EQ(Count(base, RECT{1, 326, 657, 356}, kBlueBand, 0), 656 * 30);

  // 55 pixels taller: the bar, the status text and HIDE.
  RECT r;
  GetWindowRect(hwnd, &r);
  MoveWindow(hwnd, r.left, r.top, 658, 357 + 55, TRUE);
  static_cast<kit::CProgressUI*>(main_->Find("slr_progress"))->SetValue(50);
  Screenshot tall = Shoot(hwnd, "main_page1_installing");
  RECT bar = main_->PosOf("slr_progress");
  EXPECT_EQ(bar.left, 16);
  EXPECT_EQ(bar.top, 356);
  EXPECT_EQ(tall.Pixel(bar.left + 300, bar.top + 1), 0x60ABFFu);  // the empty part
  RECT unfilled{bar.left + 245, bar.top, bar.right, bar.bottom};
  ExpectImageAt(tall, "process_top.png", POINT{bar.left, bar.top}, 5, &unfilled);
  RECT hide = main_->PosOf("btn_hide");
  EXPECT_EQ(hide.right - hide.left, 104);
  EXPECT_GT(Count(tall, hide, 0x60ABFF, 40), 10) << "HIDE in its blue";
  EXPECT_GT(Count(tall, main_->PosOf("progress_tip"), kWhite, 40), 20) << "Installing";
  EXPECT_EQ(tall.Pixel(600, 405), kBlueBand);
}

TEST_F(SkinWindows, MainWindowPage2) {
  HWND hwnd = main_->GetHWND();
  ASSERT_TRUE(static_cast<kit::CTabLayoutUI*>(main_->Find("wizard_setup_tab"))->SelectItem(2, true));
  Screenshot s = Shoot(hwnd, "main_page2");
  EXPECT_EQ(WindowSize(hwnd).cy, 357);
  RECT exec = main_->PosOf("btn_exec");
  EXPECT_EQ(exec.right - exec.left, 154);
  RECT text{exec.left, exec.top, exec.right, exec.top + 48};
  ExpectImageAt(s, "btn_installation_normal.png", POINT{exec.left, exec.top}, 2, &text);
  EXPECT_FALSE(main_->Find("btn_install")->IsShown());
  EXPECT_EQ(s.Pixel(0, 200), 0xBCBCBCu);
  EXPECT_EQ(s.Pixel(657, 200), 0xBCBCBCu);
}

// Every element and attribute of the shipped layouts is one the kit uses.
TEST_F(SkinWindows, ShippedLayoutsBuildWithoutReports) {
  for (const char* file : {"install.xml", "msgBox.xml", "pathmsgbox.xml", "eula.xml", "privacypolicy.xml"}) {
    kit::CPaintManagerUI manager;
    kit::CDialogBuilder builder;
    ASSERT_TRUE(builder.Create(file, nullptr, &manager)) << file;
    EXPECT_EQ(builder.Reports(), std::vector<std::string>{}) << file;
  }
}

struct SmallWindow {
  const char* file;
  DWORD exStyle;
  SIZE size;
  const char* shot;
};

class SkinMessageBoxes : public SkinWindows, public ::testing::WithParamInterface<SmallWindow> {};

TEST_P(SkinMessageBoxes, TitleBandAndSize) {
  const SmallWindow& w = GetParam();
  SkinWindow box(w.file, kit::ResourceType::kFile);
  ASSERT_TRUE(box.OpenAsInstaller(w.exStyle));
  EXPECT_EQ(box.initCalls, 1);
  SIZE size = WindowSize(box.GetHWND());
  EXPECT_EQ(size.cx, w.size.cx);
  EXPECT_EQ(size.cy, w.size.cy);
  Screenshot s = Shoot(box.GetHWND(), w.shot);
  EXPECT_EQ(s.Pixel(0, 100), 0xCACACAu);                // border
  EXPECT_EQ(Count(s, RECT{1, 1, 60, 31}, kBlueBand, 0), 59 * 30);  // the blue title band
  EXPECT_EQ(s.Pixel(w.size.cx / 2, w.size.cy - 5), kWhite);
  EXPECT_GT(Count(s, box.PosOf("lblMsg"), 0x000000, 60), 30) << "the message";
  RECT ok = box.PosOf("btn_ok");
  EXPECT_EQ(ok.right - ok.left, 67);
  EXPECT_EQ(ok.bottom - ok.top, 27);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SkinMessageBoxes,
    ::testing::Values(SmallWindow{"msgBox.xml", 0x188, {330, 180}, "exit_confirmation"},
                      SmallWindow{"pathmsgbox.xml", 0x180, {430, 200}, "no_permission_notice"}));

class SkinLegalWindows : public SkinWindows, public ::testing::WithParamInterface<SmallWindow> {};

TEST_P(SkinLegalWindows, ScrollToTheLastLine) {
  const SmallWindow& w = GetParam();
  SkinWindow doc(w.file, kit::ResourceType::kFile);
  ASSERT_TRUE(doc.OpenAsInstaller(w.exStyle));
  SIZE size = WindowSize(doc.GetHWND());
  EXPECT_EQ(size.cx, w.size.cx);
  EXPECT_EQ(size.cy, w.size.cy);
  Screenshot top = Shoot(doc.GetHWND(), std::string(w.shot) + "_top");
  RECT title{200, 1, 600, 33};
  ExpectImageAt(top, "head.png", POINT{1, 1}, 3, &title);

  auto* root = static_cast<kit::CContainerUI*>(doc.GetPaintManager().GetRoot());
  auto* text = static_cast<kit::CContainerUI*>(root->GetItemAt(1));
  ASSERT_NE(text, nullptr);
  kit::CScrollBarUI* bar = text->GetVerticalScrollBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetPos().right - bar->GetPos().left, 8);
  RECT belowButton{0, bar->GetPos().top + 8, 9999, 9999};
  ExpectImageAt(top, "scroll.png", POINT{bar->GetPos().left, bar->GetPos().top}, 1, &belowButton);
  // The first line is the title, in the big font.
  RECT first = text->GetItemAt(0)->GetPos();
  EXPECT_EQ(first.bottom - first.top, 30);
  EXPECT_GT(Count(top, first, 0x000000, 80), 100);

  text->SetScrollPos(text->GetScrollRange());
  Screenshot end = Shoot(doc.GetHWND(), std::string(w.shot) + "_end");
  EXPECT_EQ(text->GetItemAt(text->GetCount() - 1)->GetPos().bottom, text->GetContentRect().bottom);
  int lastWritten = text->GetCount() - 1;
  while (lastWritten > 0 && text->GetItemAt(lastWritten)->GetText().empty()) --lastWritten;
  RECT lastRow = text->GetItemAt(lastWritten)->GetPos();
  EXPECT_GE(lastRow.top, text->GetContentRect().top);
  EXPECT_GT(Count(end, lastRow, 0x000000, 80), 20) << "the last line is readable";
  kit::ScrollBarParts parts = bar->GetParts();
  EXPECT_EQ(parts.thumb.bottom, parts.track.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SkinLegalWindows,
    ::testing::Values(SmallWindow{"eula.xml", 0x188, {770, 555}, "licence"},
                      SmallWindow{"privacypolicy.xml", 0x188, {750, 555}, "privacy"}));

}  // namespace
