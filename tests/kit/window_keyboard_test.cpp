// Keyboard and screen-reader use of a real window: the Tab order, Enter and
// Space on the focused control, the focus mark, and the accessible objects
// that a screen reader reads.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/msaa.h"
#include "tests/kit/support/real_input.h"
#include "tests/kit/support/screenshot.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"

namespace {

// Reading order differs from document order: "top" floats above the rest.
const char kLayout[] =
    "<Window size=\"300,200\">"
    "<VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"0,40,0,0\">"
    "  <HorizontalLayout height=\"40\">"
    "    <Button name=\"one\" width=\"80\" text=\"one\" normalimage=\"button.png\"/>"
    "    <Label name=\"words\" width=\"60\" text=\"words\"/>"
    "    <Button name=\"two\" width=\"80\" text=\"two\"/>"
    "  </HorizontalLayout>"
    "  <Button name=\"off\" height=\"30\" width=\"80\" text=\"off\" enabled=\"false\"/>"
    "  <Button name=\"gone\" height=\"30\" width=\"80\" text=\"gone\" visible=\"false\"/>"
    "  <RichEdit name=\"edit\" height=\"26\" width=\"200\" inset=\"3,3,3,3\" tooltip=\"Folder\"/>"
    "  <Control/>"
    "  <Button name=\"top\" float=\"true\" pos=\"200,5,280,35\" text=\"top\"/>"
    "  <Progress name=\"bar\" float=\"true\" pos=\"10,170,110,180\" value=\"37\"/>"
    "</VerticalLayout></Window>";

class WindowKeyboard : public ::testing::Test {
 protected:
  // The window is brought to the foreground because simulated keys go to whichever window is
  // there.
  void SetUp() override {
    ASSERT_TRUE(skin_.ok());
    ASSERT_TRUE(window_.Open());
    hwnd_ = window_.GetHWND();
    SetForegroundWindow(hwnd_);
    PumpFor(100);
  }

  kit::CControlUI* Find(const char* name) { return window_.GetPaintManager().FindControl(name); }
  std::string Focused() {
    kit::CControlUI* f = window_.GetPaintManager().GetFocus();
    // Without a focus this gives an empty string, so a comparison fails with a readable message
    // instead of crashing on a null pointer. A focused control without a name would look the same.
    return f ? f->GetName() : "";
  }

  // Declared before the window so that the skin exists when the layout is loaded and is removed
  // only after the window is gone.
  ScopedSkin skin_{ZipEntries{{"keys.xml", kLayout},
                              {"button.png", MakePng(80, 40, [](int, int) { return 0xFFC0C0C0u; })}}};
  TestWindow window_{"keys.xml"};
  HWND hwnd_ = nullptr;
};

TEST_F(WindowKeyboard, TabWalksTheShownEnabledControlsInReadingOrderAndWraps) {
  std::vector<std::string> names;
  for (kit::CControlUI* c : window_.GetPaintManager().FocusOrder()) names.push_back(c->GetName());
  // "top" comes last but one in the layout but first here, as it sits at y 5, above the row at y
  // 40. The label, the progress bar, the disabled "off" and the hidden "gone" are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"top", "one", "two", "edit"}));

  // Starting at "one" rather than at the first control makes the four Tabs cross the end of the
  // order, from "edit" to "top".
  Find("one")->SetFocus();
  std::vector<std::string> walked;
  for (int i = 0; i < 4; ++i) {
    RunInput({Key(VK_TAB)});
    walked.push_back(Focused());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"two", "edit", "top", "one"}));
  // On the field the system's focus is the native window's, and Tab leaves it.
  RunInput({Key(VK_TAB), Key(VK_TAB)});
  EXPECT_EQ(Focused(), "edit");
  // There are two kinds of focus: the paint manager's names the control, while the system's
  // belongs to a window. The rich edit has a native window of its own, so both must be checked.
  EXPECT_EQ(GetFocus(), static_cast<kit::CRichEditUI*>(Find("edit"))->NativeWindow());
  // This Tab arrives at the field's native window, which must pass it on instead of keeping it as
  // text.
  RunInput({Key(VK_TAB)});
  EXPECT_EQ(Focused(), "top");
  // The system's focus must come back to the main window, or the following keys would still go to
  // the field.
  EXPECT_EQ(GetFocus(), hwnd_);

  // Shift+Tab goes back, wrapping from the first to the last.
  INPUT shift[2] = {};
  shift[0].type = shift[1].type = INPUT_KEYBOARD;
  shift[0].ki.wVk = shift[1].ki.wVk = VK_SHIFT;
  shift[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Shift goes down and up in separate calls so that it is held while Tab is handled. Without the
  // release, later input would count as shifted.
  SendInput(1, &shift[0], sizeof(INPUT));
  RunInput({Key(VK_TAB)});
  SendInput(1, &shift[1], sizeof(INPUT));
  PumpFor(100);
  EXPECT_EQ(Focused(), "edit");
}

TEST_F(WindowKeyboard, FocusGoesOnFromAControlThatWasHidden) {
  Find("two")->SetFocus();
  Find("two")->SetVisible(false);
  RunInput({Key(VK_TAB)});
  // "two" keeps its place as the starting point although it can no longer take the focus. After
  // it, "off" is disabled and "gone" is hidden, so "edit" is next.
  EXPECT_EQ(Focused(), "edit");
}

TEST_F(WindowKeyboard, EnterAndSpaceActivateTheFocusedButtonOnly) {
  Find("two")->SetFocus();
  SetForegroundWindow(hwnd_);  // keys go to the foreground window
  RunInput({Key(VK_RETURN), Key(VK_SPACE)});
  // One click for each key.
  EXPECT_EQ(window_.Clicks("two"), 2);
  // In the field the keys are the field's.
  Find("edit")->SetFocus();
  RunInput({Key(VK_RETURN), Key(VK_SPACE)});
  // Still the two notes from the button: neither key in the field may add another.
  EXPECT_EQ(window_.notes.size(), 2u);
  // Space is typed as text, while Enter leaves nothing behind in this field.
  EXPECT_EQ(Find("edit")->GetText(), " ");
  // A press puts the focus on the button pressed.
  ClickAt(hwnd_, window_.CenterOf("one"));
  EXPECT_EQ(Focused(), "one");
  RunInput({Key(VK_RETURN)});
  // The mouse click counts as the first and Enter as the second.
  EXPECT_EQ(window_.Clicks("one"), 2);
}

// Pixels that differ from the white background on the line `dy` above a
// control's rectangle.
int MarkedPixels(const Screenshot& s, const RECT& r, int dy) {
  int n = 0;
  // Compared exactly, without tolerance, so even a faint mark is counted. The line must lie inside
  // the picture, which needs r.top to be at least dy.
  for (int x = r.left; x < r.right; ++x) n += s.Pixel(x, r.top - dy) != 0xFFFFFF;
  return n;
}

TEST_F(WindowKeyboard, TheFocusMarkShowsOnceTheKeyboardIsUsed) {
  // Focus set from code is not keyboard use, so it must not bring up the mark.
  Find("two")->SetFocus();
  PumpFor(100);
  RECT two = Find("two")->GetPos();
  RECT one = Find("one")->GetPos();
  Screenshot before = Screenshot::OfWindow(hwnd_);
  EXPECT_EQ(MarkedPixels(before, two, 2), 0) << "no mark before a key";

  RunInput({Key(VK_TAB), Key(VK_TAB), Key(VK_TAB)});  // edit, top, one
  ASSERT_EQ(Focused(), "one");
  Screenshot after = Screenshot::OfWindow(hwnd_);
  after.SavePng(ScreenshotPath("kit", "focus_mark"));
  // The button is 80 pixels wide and a dotted line leaves gaps, so the count is held to a minimum
  // and not to the full width.
  EXPECT_GT(MarkedPixels(after, one, 2), 20) << "a dotted line 2 px above the focused button";
  EXPECT_EQ(MarkedPixels(after, one, 5), 0) << "no further out than that";
  EXPECT_EQ(MarkedPixels(after, two, 2), 0) << "the mark left the control that lost the focus";
}

// What a screen reader gets: AccessibleObjectFromWindow, then the children.
TEST_F(WindowKeyboard, ScreenReadersFindEachControlWithNameRoleAndValue) {
  ComScope com;
  IAccessible* acc = nullptr;
  // Success hands over a reference, which the Release at the end gives back.
  ASSERT_EQ(AccessibleObjectFromWindow(hwnd_, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&acc)),
            S_OK);
  ASSERT_NE(acc, nullptr);
  long count = 0;
  ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
  // Eight controls have names; the hidden "gone" is not exposed, and neither is the nameless
  // spacer.
  ASSERT_EQ(count, 7);
  std::vector<VARIANT> children(static_cast<size_t>(count));
  long got = 0;
  ASSERT_EQ(AccessibleChildren(acc, 0, count, children.data(), &got), S_OK);
  ASSERT_EQ(got, count);

  // In reading order, which the fixed indexes further down rely on. A button with an image is a
  // push button, one with text alone a link. The field has no text to be named by and takes its
  // tooltip, "Folder".
  struct Expected {
    const wchar_t* name;
    long role;
  } expected[] = {
      {L"top", ROLE_SYSTEM_LINK},          {L"one", ROLE_SYSTEM_PUSHBUTTON},
      {L"words", ROLE_SYSTEM_STATICTEXT},  {L"two", ROLE_SYSTEM_LINK},
      {L"off", ROLE_SYSTEM_LINK},          {L"Folder", ROLE_SYSTEM_TEXT},
      {L"", ROLE_SYSTEM_PROGRESSBAR},
  };
  for (long i = 0; i < count; ++i) {
    // The children are plain numbers, not objects of their own, so each question goes to the
    // parent object with the number as argument.
    ASSERT_EQ(children[i].vt, VT_I4) << i;
    BSTR name = nullptr;
    acc->get_accName(children[i], &name);
    EXPECT_EQ(TakeBstr(name), expected[i].name) << i;
    VARIANT role;
    ASSERT_EQ(acc->get_accRole(children[i], &role), S_OK);
    EXPECT_EQ(role.lVal, expected[i].role) << i;
  }
  BSTR value = nullptr;
  acc->get_accValue(children[6], &value);
  EXPECT_EQ(TakeBstr(value), L"37%");
  Find("edit")->SetText("C:\\Games");
  acc->get_accValue(children[5], &value);
  EXPECT_EQ(TakeBstr(value), L"C:\\Games");
  VARIANT state;
  acc->get_accState(children[4], &state);
  // The state is a set of flags; only this bit matters and others may be set beside it.
  EXPECT_TRUE(state.lVal & STATE_SYSTEM_UNAVAILABLE);

  Find("one")->SetFocus();
  VARIANT focus;
  ASSERT_EQ(acc->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_I4);
  // The focus is reported as a child number as well, so it can be compared with the manager's own
  // numbering.
  EXPECT_EQ(focus.lVal, window_.GetPaintManager().AccessibleIdOf(Find("one")));
  long left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(acc->accLocation(&left, &top, &width, &height, children[1]), S_OK);
  POINT origin{0, 0};
  ClientToScreen(hwnd_, &origin);
  // accLocation answers in screen coordinates and GetPos in client ones, hence the window's client
  // origin is added.
  EXPECT_EQ(left, origin.x + Find("one")->GetPos().left);
  EXPECT_EQ(width, 80);

  // The default action clicks.
  EXPECT_EQ(acc->accDoDefaultAction(children[3]), S_OK);
  // The click arrives without pointer or key, by way of the accessible object alone.
  EXPECT_EQ(window_.Clicks("two"), 1);
  acc->Release();
}

}  // namespace
