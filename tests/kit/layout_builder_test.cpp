// Layouts built from XML without a window, then placed: the geometry of
// float, fixed and flexible children, padding, inset, tabs and scrolling,
// and the builder's attribute handling and failures.
#include <gtest/gtest.h>

#include <memory>

#include "kit/kit.h"
#include "tests/kit/support/test_skin.h"

namespace {

::testing::AssertionResult RectIs(kit::CControlUI* c, long l, long t, long r, long b) {
  // The null check must come first: the lookup below passes on whatever FindControl gave, so a
  // name missing from the layout fails with a message instead of being dereferenced.
  if (c == nullptr) return ::testing::AssertionFailure() << "no such control";
  const RECT& p = c->GetPos();
  if (p.left == l && p.top == t && p.right == r && p.bottom == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << c->GetName() << " at " << p.left << "," << p.top << ","
                                       << p.right << "," << p.bottom << " want " << l << "," << t
                                       << "," << r << "," << b;
}

// The order of the members matters. They are destroyed in reverse, so the controls in root go
// before the manager they were built with.
struct Built {
  kit::CPaintManagerUI manager;
  std::unique_ptr<kit::CControlUI> root;
  // Searches from the root and dereferences it unchecked, so a test has to assert root before it
  // looks up a name.
  kit::CControlUI* operator[](const std::string& name) { return root->FindControl(name); }
};

// Stands in for a window: the XML is built without a callback and the root is then placed at the
// given rectangle. A failed build still returns a Built, but with a null root, which is why
// callers check b->root and not b.
std::unique_ptr<Built> Build(const std::string& xml, RECT at) {
  auto b = std::make_unique<Built>();
  kit::CDialogBuilder builder;
  b->root = builder.CreateFromText(xml, nullptr, &b->manager);
  if (b->root) b->root->SetPos(at);
  return b;
}

TEST(LayoutBuilder, FixedFlexibleFloatPaddingInset) {
  auto b = Build(
      "<Window size=\"300,200\"><VerticalLayout name=\"root\" inset=\"5,5,5,5\">"
      "  <Control name=\"top\" height=\"40\"/>"
      "  <HorizontalLayout name=\"row\" padding=\"10,5,0,5\" height=\"50\" inset=\"2,2,2,2\">"
      "    <Control name=\"a\" width=\"100\"/><Control name=\"b\"/>"
      "    <Control name=\"c\" width=\"30\" padding=\"4,0,4,0\"/>"
      "  </HorizontalLayout>"
      "  <Control name=\"rest\"/>"
      "  <Control name=\"float\" float=\"true\" pos=\"20,30,70,60\"/>"
      "</VerticalLayout></Window>",
      RECT{0, 0, 300, 200});
  ASSERT_TRUE(b->root);
  // The inset of 5 leaves 5..295 across and 5..195 down. The fixed height of 40 puts the bottom of
  // this child at 45.
  EXPECT_TRUE(RectIs((*b)["top"], 5, 5, 295, 45));
  // Padding is added outside the child: left 5 + 10 = 15, top 45 + 5 = 50, and the height of 50
  // ends at 100. The right padding is 0, so it reaches 295.
  EXPECT_TRUE(RectIs((*b)["row"], 15, 50, 295, 100));
  EXPECT_TRUE(RectIs((*b)["a"], 17, 52, 117, 98));
  // The flexible child gets what the fixed ones leave. Inside the row's inset there are 293 - 17 =
  // 276; less 100 for a and 4 + 30 + 4 for c, 138 remain, so b runs from 117 to 255.
  EXPECT_TRUE(RectIs((*b)["b"], 117, 52, 255, 98));
  EXPECT_TRUE(RectIs((*b)["c"], 259, 52, 289, 98));
  // The row's bottom padding of 5 moves the start from 100 to 105, and the remaining height runs
  // to the root's inset at 195.
  EXPECT_TRUE(RectIs((*b)["rest"], 5, 105, 295, 195));
  EXPECT_TRUE(RectIs((*b)["float"], 20, 30, 70, 60));  // from the parent's corner, not its inset
  SIZE size = b->manager.GetInitSize();
  EXPECT_EQ(size.cx, 300);
  EXPECT_EQ(size.cy, 200);
}

TEST(LayoutBuilder, HiddenChildrenTakeNoRoomAndAreNotHit) {
  auto b = Build(
      "<Window><VerticalLayout>"
      "  <Control name=\"hidden\" height=\"30\" visible=\"false\"/>"
      "  <Control name=\"fill\"/>"
      "  <Button name=\"off\" height=\"20\" mouse=\"false\"/>"
      "</VerticalLayout></Window>",
      RECT{0, 0, 100, 100});
  ASSERT_TRUE(b->root);
  // Only the 20 of the button is taken off: 100 - 20 = 80. The 30 of the hidden child is not
  // reserved.
  EXPECT_TRUE(RectIs((*b)["fill"], 0, 0, 100, 80));
  EXPECT_EQ(b->root->FindControlAt(POINT{50, 10}), (*b)["fill"]);
  // A control that takes no mouse input lets it through to its container.
  EXPECT_EQ(b->root->FindControlAt(POINT{50, 90}), b->root.get());
  (*b)["hidden"]->SetVisible(true);
  // Placed again before the rectangles are read. The shown child now takes its 30, which leaves
  // 100 - 30 - 20 = 50 for fill, from 30 to 80.
  b->root->SetPos(RECT{0, 0, 100, 100});
  EXPECT_TRUE(RectIs((*b)["hidden"], 0, 0, 100, 30));
  EXPECT_TRUE(RectIs((*b)["fill"], 0, 30, 100, 80));
}

// Keeps the type of each notification in order of arrival, so comparing the whole vector also
// catches extra or repeated ones.
struct NotifyLog : kit::INotifyUI {
  void Notify(kit::TNotifyUI& msg) override { types.push_back(msg.sType); }
  std::vector<std::string> types;
};

TEST(LayoutBuilder, TabLayoutShowsOnePageAtATime) {
  // The skin has to be in place before the build, because the Include inside the tabs reads
  // page1.xml from it. Its container becomes the middle page, index 1.
  ScopedSkin skin(ZipEntries{{"page1.xml", "<Windows><Container name=\"p1\"><Button name=\"in1\"/></Container></Windows>"}});
  ASSERT_TRUE(skin.ok());
  auto b = Build(
      "<Window><VerticalLayout><TabLayout name=\"tabs\" inset=\"1,1,1,1\">"
      "  <Container name=\"p0\"/>"
      "  <Include source=\"page1.xml\"/>"
      "  <Container name=\"p2\"><Control name=\"in2\" width=\"10\" height=\"10\"/></Container>"
      "</TabLayout></VerticalLayout></Window>",
      RECT{0, 0, 100, 50});
  ASSERT_TRUE(b->root);
  // The cast is unchecked and relies on the name belonging to a TabLayout element in the XML
  // above.
  auto* tabs = static_cast<kit::CTabLayoutUI*>((*b)["tabs"]);
  ASSERT_EQ(tabs->GetCount(), 3);
  EXPECT_EQ(tabs->GetCurSel(), 0);
  EXPECT_TRUE((*b)["p0"]->IsVisible());
  EXPECT_FALSE((*b)["p1"]->IsVisible());
  // The button has no visible attribute of its own. It counts as not shown because the page around
  // it is hidden.
  EXPECT_FALSE((*b)["in1"]->IsShown());
  EXPECT_TRUE(RectIs((*b)["p0"], 1, 1, 99, 49));

  NotifyLog log;
  // Registered only after the build, so the log covers the selection made below and not the
  // initial state of page 0.
  b->manager.AddNotifier(&log);
  EXPECT_TRUE(tabs->SelectItem(2, true));
  // Places the tree again so that the newly selected page and its child have current rectangles
  // for the checks below.
  b->root->SetPos(RECT{0, 0, 100, 50});
  EXPECT_FALSE((*b)["p0"]->IsVisible());
  EXPECT_FALSE((*b)["p1"]->IsVisible());
  EXPECT_TRUE((*b)["p2"]->IsVisible());
  EXPECT_TRUE(RectIs((*b)["p2"], 1, 1, 99, 49));
  EXPECT_TRUE(RectIs((*b)["in2"], 1, 1, 11, 11));
  EXPECT_EQ(b->root->FindControlAt(POINT{5, 5}), (*b)["in2"]);
  // One selection sends exactly one notification.
  EXPECT_EQ(log.types, std::vector<std::string>{"tabselect"});
  // With three pages the valid indices are 0 to 2. Index 3 is refused and the earlier selection
  // stays.
  EXPECT_FALSE(tabs->SelectItem(3, true));
  EXPECT_EQ(tabs->GetCurSel(), 2);
  // Controls on hidden pages are still found by name.
  EXPECT_NE((*b)["in1"], nullptr);
}

TEST(LayoutBuilder, ContentTallerThanItsContainerScrolls) {
  std::string rows;
  // Ten rows of 50 make 500 of content, more than the container can show at once.
  for (int i = 0; i < 10; ++i) rows += "<Label name=\"r" + std::to_string(i) + "\" height=\"50\"/>";
  auto b = Build(
      "<Window>"
      "<Default name=\"VScrollBar\" value=\"width=&quot;8&quot; showbutton1=&quot;true&quot;\"/>"
      "<VerticalLayout name=\"list\" inset=\"1,1,1,1\" vscrollbar=\"true\">" + rows +
          "</VerticalLayout></Window>",
      RECT{0, 0, 100, 202});
  ASSERT_TRUE(b->root);
  auto* list = static_cast<kit::CContainerUI*>(b->root.get());
  // The height of 202 less the inset of 1 at both ends leaves a view of 200, so 500 - 200 = 300
  // can be scrolled.
  EXPECT_EQ(list->GetScrollRange(), 300);
  ASSERT_NE(list->GetVerticalScrollBar(), nullptr);
  EXPECT_TRUE(list->GetVerticalScrollBar()->IsVisible());
  EXPECT_TRUE(RectIs(list->GetVerticalScrollBar(), 91, 1, 99, 201));  // the Default's width
  // The bar takes its 8 from the width of the rows, which therefore end at 99 - 8 = 91 and not at
  // the inset.
  EXPECT_TRUE(RectIs((*b)["r0"], 1, 1, 91, 51));
  list->SetScrollPos(120);
  // Scrolling moves the rows themselves: the top goes from 1 to 1 - 120 = -119. The last row
  // starts 450 further down, at 331.
  EXPECT_TRUE(RectIs((*b)["r0"], 1, -119, 91, -69));
  EXPECT_TRUE(RectIs((*b)["r9"], 1, 331, 91, 381));
  list->SetScrollPos(10000);
  // A position beyond the range is cut to its end instead of being refused.
  EXPECT_EQ(list->GetScrollPos(), 300);
  EXPECT_EQ((*b)["r9"]->GetPos().bottom, 201);  // the last row ends at the bottom
  // Rows scrolled out of the view cannot be hit: the container is.
  EXPECT_EQ(b->root->FindControlAt(POINT{50, 0}), b->root.get());
  // At position 300, r8 spans 1 + 400 - 300 = 101 to 151, so 150 is its last line and r9 begins
  // just below. The point at 0 above lies within the rectangle of r5, -49 to 1, but outside the
  // inset, so r5 is not hit there.
  EXPECT_EQ(b->root->FindControlAt(POINT{50, 150}), (*b)["r8"]);
}

TEST(LayoutBuilder, ShortContentHidesTheScrollBar) {
  auto b = Build(
      "<Window><VerticalLayout vscrollbar=\"true\"><Control height=\"20\"/></VerticalLayout></Window>",
      RECT{0, 0, 100, 100});
  auto* list = static_cast<kit::CContainerUI*>(b->root.get());
  // Content of 20 in a view of 100 gives a range of 0, not a negative one.
  EXPECT_EQ(list->GetScrollRange(), 0);
  // The bar still exists when there is nothing to scroll; it is hidden, not removed.
  EXPECT_FALSE(list->GetVerticalScrollBar()->IsVisible());
  // A hidden bar gives its width back, so the content reaches the full 100.
  EXPECT_EQ(list->GetContentRect().right, 100);
}

TEST(LayoutBuilder, AttributesDefaultsAndTexts) {
  // The text opens with a UTF-8 byte-order mark and an XML declaration, both of which the builder
  // has to get past before the Window element.
  auto b = Build(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<Window size=\"330,180\" caption=\"0,0,0,30\" sizebox=\"1,2,3,4\">"
      "<Default name=\"Button\" value=\"textcolor=&quot;#FF112233&quot; width=&quot;67&quot;\"/>"
      "<HorizontalLayout>"
      "  <Label name=\"colon\" text=\"Path\xEF\xBC\x9A\" font=\"5\" align=\"right\" valign=\"bottom\""
      "         textpadding=\"1,2,3,4\" bkcolor=\"#FFF7F9FC\" bordersize=\"1\" bordercolor=\"#FFCACACA\"/>"
      "  <Button name=\"own\" width=\"80\" hottextcolor=\"#FFFFFFFF\" enabled=\"false\"/>"
      "  <Button name=\"plain\"/>"
      "  <Progress name=\"bar\" value=\"140\"/>"
      "  <Mystery name=\"skipped\"><Button name=\"inside\"/></Mystery>"
      "</HorizontalLayout></Window>",
      RECT{0, 0, 330, 180});
  ASSERT_TRUE(b->root);
  auto* colon = static_cast<kit::CLabelUI*>((*b)["colon"]);
  // The three UTF-8 bytes after "Path" become the single wide character U+FF1A.
  EXPECT_EQ(colon->GetTextW(), std::wstring(L"Path\xFF1A"));
  EXPECT_EQ(colon->GetFont(), 5);
  EXPECT_EQ(colon->GetAlign(), kit::HAlign::kRight);
  EXPECT_EQ(colon->GetVAlign(), kit::VAlign::kBottom);
  // The four numbers are left, top, right, bottom. All differ, so a mixed-up order would show
  // here.
  EXPECT_EQ(colon->GetTextPadding().bottom, 4);
  EXPECT_EQ(colon->GetBkColor(), 0xFFF7F9FCu);
  EXPECT_EQ(colon->GetBorderSize().right, 1);
  auto* own = static_cast<kit::CButtonUI*>((*b)["own"]);
  EXPECT_EQ(own->GetTextColor(), 0xFF112233u);  // from the class default
  EXPECT_EQ(own->GetFixedWidth(), 80);          // the element's own value wins
  EXPECT_FALSE(own->IsEnabled());
  // Without a width of its own the button keeps the 67 from the Default.
  EXPECT_EQ((*b)["plain"]->GetFixedWidth(), 67);
  // The attribute value of 140 is cut to the top of the range, as SetValue does.
  EXPECT_EQ(static_cast<kit::CProgressUI*>((*b)["bar"])->GetValue(), 100);
  EXPECT_EQ((*b)["skipped"], nullptr);
  // Button is a known class, but nothing below a dropped element is built.
  EXPECT_EQ((*b)["inside"], nullptr);
  EXPECT_EQ(b->manager.GetCaptionRect().bottom, 30);
  // The third of the numbers 1,2,3,4 is the right side.
  EXPECT_EQ(b->manager.GetSizeBox().right, 3);
}

// Across a row, a child with a height keeps it up to the row's inset and a
// child without one takes the inset; children of the row are drawn and hit
// only inside the inset.
TEST(LayoutBuilder, CrossAxisSizesStayInsideTheInset) {
  // The fixed heights 15 + 30 + 20 add up to 65, more than the panel's 62. They are kept as given,
  // so the last row runs from 45 to 65.
  auto b = Build(
      "<Window><VerticalLayout name=\"panel\">"
      "  <Control height=\"15\"/>"
      "  <HorizontalLayout name=\"row\" height=\"30\">"
      "    <Control width=\"10\"/>"
      "    <Label name=\"label\" width=\"120\"/>"
      "    <RichEdit name=\"field\" width=\"396\"/>"
      "    <Control width=\"1\"/>"
      "    <Button name=\"browse\" width=\"108\" height=\"35\"/>"
      "  </HorizontalLayout>"
      "  <HorizontalLayout name=\"bordered\" height=\"20\" inset=\"1,1,1,1\">"
      "    <Control name=\"short\" width=\"50\" height=\"10\" padding=\"0,2,0,0\"/>"
      "    <Control name=\"tall\" width=\"50\" height=\"40\" padding=\"0,2,0,0\"/>"
      "  </HorizontalLayout>"
      "</VerticalLayout></Window>",
      RECT{0, 0, 656, 62});
  ASSERT_TRUE(b->root);
  EXPECT_TRUE(RectIs((*b)["row"], 0, 15, 656, 45));
  EXPECT_TRUE(RectIs((*b)["label"], 10, 15, 130, 45));
  EXPECT_TRUE(RectIs((*b)["field"], 130, 15, 526, 45));
  // The height of 35 is cut to the row's 30. Its left edge is the sum of the widths before it: 10
  // + 120 + 396 + 1 = 527.
  EXPECT_TRUE(RectIs((*b)["browse"], 527, 15, 635, 45));
  // The bordered row's inset leaves 46 to 64. The top padding moves the child to 48, and its
  // height of 10 fits, ending at 58.
  EXPECT_TRUE(RectIs((*b)["short"], 1, 48, 51, 58));
  EXPECT_TRUE(RectIs((*b)["tall"], 51, 48, 101, 64));  // 18 of the inset less its padding
}

// What the builder drops or ignores is reported with the file and element.
TEST(LayoutBuilder, ReportsWhatItDrops) {
  struct Case {
    const char* body;
    const char* report;  // empty: none
  } cases[] = {
      {"<Label name=\"a\" text=\"x\" width=\"12\"/>", ""},
      {"<Mystery name=\"m\"><Button/></Mystery>",
       "(text): <Mystery name=\"m\">: not a control class: dropped with everything inside it"},
      {"<Label name=\"a\" colour=\"#FF000000\"/>",
       "(text): <Label name=\"a\">: unknown attribute colour=\"#FF000000\" dropped"},
      {"<Label width=\"12px\"/>", "(text): <Label>: malformed value width=\"12px\" ignored"},
      {"<Label padding=\"1,2,x,4\"/>", "(text): <Label>: malformed value padding=\"1,2,x,4\" ignored"},
      {"<Label textcolor=\"red\"/>", "(text): <Label>: malformed value textcolor=\"red\" ignored"},
      {"<Label visible=\"yes\"/>", "(text): <Label>: malformed value visible=\"yes\" ignored"},
      {"<Font id=\"x\" name=\"F\"/>", "(text): <Font>: malformed value id=\"x\" ignored"},
      {"<Font id=\"1\" name=\"F\" colour=\"1\"/>", "(text): <Font>: unknown attribute colour=\"1\" dropped"},
  };
  // Each case gets its own manager and builder, so the reports compared belong to that case alone.
  for (const auto& c : cases) {
    kit::CPaintManagerUI manager;
    kit::CDialogBuilder builder;
    auto root = builder.CreateFromText(
        std::string("<Window size=\"10,10\"><VerticalLayout>") + c.body + "</VerticalLayout></Window>",
        nullptr, &manager);
    // A dropped element or ignored value is not a failure: the layout around it is still built.
    ASSERT_TRUE(root) << c.body;
    std::vector<std::string> expected;
    // The whole list is compared, so a case with no report proves the builder stays silent, and
    // the button inside Mystery must not add a second entry.
    if (*c.report) expected.push_back(c.report);
    EXPECT_EQ(builder.Reports(), expected) << c.body;
  }
  kit::CPaintManagerUI manager;
  kit::CDialogBuilder builder;
  // The Window element lies outside the body that the cases fill in, so its attributes need a
  // build of their own.
  builder.CreateFromText("<Window flavour=\"x\"><VerticalLayout/></Window>", nullptr, &manager);
  EXPECT_EQ(builder.Reports(),
            std::vector<std::string>{"(text): <Window>: unknown attribute flavour=\"x\" dropped"});
}

TEST(LayoutBuilder, ProgressClampsToItsRange) {
  kit::CProgressUI bar;
  struct Case {
    int set, expected;
  } cases[] = {{37, 37}, {150, 100}, {-5, 0}, {100, 100}, {0, 0}};
  // The same bar is used throughout, so each value has to replace the one before. Both ends, 0 and
  // 100, belong to the range.
  for (const auto& c : cases) {
    bar.SetValue(c.set);
    EXPECT_EQ(bar.GetValue(), c.expected) << c.set;
  }
}

TEST(LayoutBuilder, CallbackMakesUnknownClasses) {
  // Records the class names it is asked for. It returns a bare new control that the test never
  // deletes, or null for a class it does not make either.
  struct Maker : kit::IDialogBuilderCallback {
    kit::CControlUI* CreateControl(const std::string& className) override {
      asked.push_back(className);
      return className == "Special" ? new kit::CLabelUI() : nullptr;
    }
    std::vector<std::string> asked;
  } maker;
  kit::CPaintManagerUI manager;
  kit::CDialogBuilder builder;
  auto root = builder.CreateFromText(
      "<Window><VerticalLayout><Special name=\"s\"/><Other/></VerticalLayout></Window>", &maker, &manager);
  ASSERT_TRUE(root);
  EXPECT_NE(root->FindControl("s"), nullptr);
  // VerticalLayout is not in the list: the callback is asked only about classes the builder does
  // not know, once each and in document order. Refusing Other did not stop the build.
  EXPECT_EQ(maker.asked, (std::vector<std::string>{"Special", "Other"}));
}

// The name reported is that of the file that could not be used, which is not always the one passed
// to Create: includes_missing.xml reads well but fails with nowhere.xml. A file that includes
// itself fails as well instead of recursing, and so does well-formed XML that yields no control.
TEST(LayoutBuilder, UnreadableLayoutsFailAndNameTheFile) {
  ScopedSkin skin({
      {"good.xml", "\xEF\xBB\xBF<Window size=\"10,10\"><Control/></Window>"},
      {"broken.xml", "<Window><VerticalLayout></Window>"},
      {"includes_missing.xml", "<Window><VerticalLayout><Include source=\"nowhere.xml\"/></VerticalLayout></Window>"},
      {"self.xml", "<Window><VerticalLayout><Include source=\"self.xml\"/></VerticalLayout></Window>"},
      {"no_control.xml", "<Window size=\"10,10\"><Font id=\"0\" name=\"x\" size=\"12\"/></Window>"},
  });
  ASSERT_TRUE(skin.ok());
  struct Case {
    const char* file;
    const char* failed;  // null: builds
  } cases[] = {
      {"good.xml", nullptr},
      {"missing.xml", "missing.xml"},
      {"broken.xml", "broken.xml"},
      {"includes_missing.xml", "nowhere.xml"},
      {"self.xml", "self.xml"},
      {"no_control.xml", "no_control.xml"},
  };
  for (const auto& c : cases) {
    kit::CPaintManagerUI manager;
    kit::CDialogBuilder builder;
    // Unlike CreateFromText, this reads the layout by name from the skin opened above, so a
    // missing file is a case of its own.
    auto root = builder.Create(c.file, nullptr, &manager);
    if (c.failed == nullptr) {
      EXPECT_TRUE(root) << c.file;
    } else {
      EXPECT_FALSE(root) << c.file;
      EXPECT_EQ(builder.FailedFile(), c.failed) << c.file;
    }
  }
}

}  // namespace
