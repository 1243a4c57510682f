// What a screen reader gets from a real window: names of controls without a
// text, child ids that outlive changes of the tree, and the events raised
// for changes, each read back the way a reader reads it (a WinEvent hook,
// then AccessibleObjectFromEvent).
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/kit/support/message_pump.h"
#include "tests/kit/support/msaa.h"
#include "tests/kit/support/test_skin.h"
#include "tests/kit/support/test_window.h"

namespace {

// Two pages; the first with a row of a label and its field, an image-only
// button named by the layout, a bar and a status text.
const char kLayout[] =
    "<Window size=\"300,200\">"
    "<TabLayout name=\"tabs\" bkcolor=\"#FFFFFFFF\">"
    "  <VerticalLayout name=\"first\" accname=\"First page\">"
    "    <HorizontalLayout height=\"30\">"
    "      <Label name=\"label\" width=\"100\" text=\"Folder:\"/>"
    "      <RichEdit name=\"edit\" width=\"150\"/>"
    "    </HorizontalLayout>"
    "    <Button name=\"cross\" accname=\"Close\" width=\"20\" height=\"20\" normalimage=\"cross.png\"/>"
    "    <Progress name=\"bar\" height=\"10\" width=\"200\"/>"
    "    <Label name=\"status\" height=\"20\" text=\"Waiting\"/>"
    "    <Button name=\"go\" height=\"30\" width=\"80\" text=\"Go\" normalimage=\"cross.png\"/>"
    "  </VerticalLayout>"
    "  <VerticalLayout name=\"second\" accname=\"Second page\">"
    "    <Control height=\"100\"/>"
    "    <Button name=\"done\" height=\"30\" width=\"80\" text=\"Done\" normalimage=\"cross.png\"/>"
    "  </VerticalLayout>"
    "</TabLayout></Window>";


VARIANT ChildId(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// One event as a reader heard it: resolved while it is delivered.
struct Heard {
  DWORD event;
  long child;
  std::wstring name;
  std::wstring value;
  RECT place;  // screen
};

std::vector<Heard>* g_heard = nullptr;
HWND g_window = nullptr;  // the kit's window; its native field has events of its own

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (g_heard == nullptr || hwnd != g_window || object != OBJID_CLIENT) return;
  Heard h{event, child, L"", L"", RECT{}};
  IAccessible* acc = nullptr;
  VARIANT v;
  VariantInit(&v);
  if (AccessibleObjectFromEvent(hwnd, object, child, &acc, &v) == S_OK && acc) {
    BSTR b = nullptr;
    acc->get_accName(v, &b);
    h.name = TakeBstr(b);
    b = nullptr;
    acc->get_accValue(v, &b);
    h.value = TakeBstr(b);
    long x = 0, y = 0, w = 0, ht = 0;
    if (acc->accLocation(&x, &y, &w, &ht, v) == S_OK) h.place = RECT{x, y, x + w, y + ht};
    acc->Release();
  }
  g_heard->push_back(h);
}

class WindowAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(skin_.ok());
    ASSERT_TRUE(window_.Open());
    hwnd_ = window_.GetHWND();
    ASSERT_EQ(AccessibleObjectFromWindow(hwnd_, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&acc_)),
              S_OK);
  }
  void TearDown() override {
    StopListening();
    if (acc_) acc_->Release();
  }

  kit::CPaintManagerUI& pm() { return window_.GetPaintManager(); }
  kit::CControlUI* Find(const char* name) { return pm().FindControl(name); }

  // The children as AccessibleChildren lists them: id and name.
  std::vector<std::pair<long, std::wstring>> Children() {
    long count = 0;
    acc_->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long got = 0;
    EXPECT_EQ(AccessibleChildren(acc_, 0, count, children.data(), &got), S_OK);
    std::vector<std::pair<long, std::wstring>> out;
    for (long i = 0; i < got; ++i) {
      BSTR name = nullptr;
      acc_->get_accName(children[i], &name);
      out.emplace_back(children[i].lVal, TakeBstr(name));
    }
    return out;
  }
  std::wstring NameOf(long id) {
    BSTR name = nullptr;
    acc_->get_accName(ChildId(id), &name);
    return TakeBstr(name);
  }
  long StateOf(long id) {
    VARIANT state;
    VariantInit(&state);
    acc_->get_accState(ChildId(id), &state);
    return state.lVal;
  }

  void Listen() {
    heard_.clear();
    g_heard = &heard_;
    g_window = hwnd_;
    hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, OnWinEvent, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook_, nullptr);
  }
  void StopListening() {
    if (hook_) UnhookWinEvent(hook_);
    hook_ = nullptr;
    g_heard = nullptr;
  }
  std::vector<Heard> HeardOf(DWORD event) {
    std::vector<Heard> out;
    for (const Heard& h : heard_) {
      if (h.event == event) out.push_back(h);
    }
    return out;
  }

  ComScope com_;
  ScopedSkin skin_{ZipEntries{{"a11y.xml", kLayout},
                              {"cross.png", MakePng(20, 20, [](int x, int y) {
                                 return x == y || x == 19 - y ? 0xFF202020u : 0x00000000u;
                               })}}};
  TestWindow window_{"a11y.xml"};
  HWND hwnd_ = nullptr;
  IAccessible* acc_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<Heard> heard_;
};

TEST_F(WindowAccessibility, ControlsWithoutTextAreNamedByTheLayoutOrTheirLabel) {
  std::vector<std::wstring> names;
  for (const auto& [id, name] : Children()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"First page", L"Folder:", L"Folder:", L"Close", L"",
                                              L"Waiting", L"Go"}));
  VARIANT role;
  acc_->get_accRole(ChildId(pm().AccessibleIdOf(Find("first"))), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_PROPERTYPAGE);
  acc_->get_accRole(ChildId(pm().AccessibleIdOf(Find("cross"))), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
}

TEST_F(WindowAccessibility, TheNativeFieldAnswersForItselfWithTheKitsName) {
  // A reader that follows the system's focus event of the field's own window.
  Find("edit")->SetText("C:\\Games");
  HWND field = static_cast<kit::CRichEditUI*>(Find("edit"))->NativeWindow();
  ASSERT_NE(field, nullptr);
  IAccessible* own = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(field, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&own)),
            S_OK);
  BSTR b = nullptr;
  own->get_accName(ChildId(CHILDID_SELF), &b);
  EXPECT_EQ(TakeBstr(b), L"Folder:");
  b = nullptr;
  own->get_accValue(ChildId(CHILDID_SELF), &b);
  EXPECT_EQ(TakeBstr(b), L"C:\\Games");
  VARIANT role;
  ASSERT_EQ(own->get_accRole(ChildId(CHILDID_SELF), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
  own->Release();
}

TEST_F(WindowAccessibility, ChildIdsStayWithTheirControlsWhileTheTreeChanges) {
  const auto before = Children();
  const long go = pm().AccessibleIdOf(Find("go"));
  const long status = pm().AccessibleIdOf(Find("status"));
  // Hiding a control above moves the others up the list, not their ids.
  Find("cross")->SetVisible(false);
  PumpFor(100);
  const auto after = Children();
  EXPECT_EQ(after.size(), before.size() - 1);
  EXPECT_EQ(after.back(), (std::pair<long, std::wstring>{go, L"Go"}));
  EXPECT_EQ(pm().AccessibleIdOf(Find("status")), status);
  // A hidden control still answers for itself, as invisible.
  const long cross = pm().AccessibleIdOf(Find("cross"));
  EXPECT_EQ(NameOf(cross), L"Close");
  EXPECT_TRUE(StateOf(cross) & STATE_SYSTEM_INVISIBLE);
  EXPECT_FALSE(StateOf(go) & STATE_SYSTEM_INVISIBLE);
  // The next page's controls get new ids, never one already given.
  static_cast<kit::CTabLayoutUI*>(Find("tabs"))->SelectItem(1, false);
  PumpFor(100);
  const auto second = Children();
  ASSERT_EQ(second.size(), 2u);
  for (const auto& [id, name] : second) {
    for (const auto& [oldId, oldName] : before) EXPECT_NE(id, oldId) << std::string(name.begin(), name.end());
  }
  // An id of a control that is gone names nothing.
  VARIANT role;
  EXPECT_EQ(acc_->get_accRole(ChildId(9999), &role), E_INVALIDARG);
}

TEST_F(WindowAccessibility, ChangesAreHeardWithTheControlTheyHappenedTo) {
  Listen();
  Find("status")->SetText("download error");
  pm().RaiseAccessibleEvent(EVENT_SYSTEM_ALERT, Find("status"));
  Find("go")->SetEnabled(false);
  Find("cross")->SetVisible(false);
  Find("edit")->SetText("C:\\Games");
  PumpFor(300);
  ASSERT_EQ(HeardOf(EVENT_OBJECT_NAMECHANGE).size(), 1u);
  EXPECT_EQ(HeardOf(EVENT_OBJECT_NAMECHANGE)[0].name, L"download error");
  ASSERT_EQ(HeardOf(EVENT_SYSTEM_ALERT).size(), 1u);
  EXPECT_EQ(HeardOf(EVENT_SYSTEM_ALERT)[0].name, L"download error");
  ASSERT_EQ(HeardOf(EVENT_OBJECT_STATECHANGE).size(), 1u);
  EXPECT_EQ(HeardOf(EVENT_OBJECT_STATECHANGE)[0].name, L"Go");
  ASSERT_EQ(HeardOf(EVENT_OBJECT_HIDE).size(), 1u);
  EXPECT_EQ(HeardOf(EVENT_OBJECT_HIDE)[0].name, L"Close");
  // The field's text is its value; its name stays its label's.
  std::vector<Heard> values = HeardOf(EVENT_OBJECT_VALUECHANGE);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, L"Folder:");
  EXPECT_EQ(values[0].value, L"C:\\Games");
}

TEST_F(WindowAccessibility, AMovingBarIsHeardAFewTimesASecondEndingAtItsLastValue) {
  auto* bar = static_cast<kit::CProgressUI*>(Find("bar"));
  Listen();
  const DWORD start = GetTickCount();
  for (int v = 1; v <= 100; ++v) {
    bar->SetValue(v);
    PumpFor(10);
  }
  PumpFor(600);
  const double seconds = (GetTickCount() - start) / 1000.0;
  std::vector<Heard> values = HeardOf(EVENT_OBJECT_VALUECHANGE);
  ASSERT_GE(values.size(), 2u);
  EXPECT_LE(values.size(), static_cast<size_t>(seconds * 4 + 2)) << "at most four a second";
  EXPECT_EQ(values.back().value, L"100%");
}

TEST_F(WindowAccessibility, ThePageChangeIsHeardBeforeTheFocusWhichNamesTheControlInItsPlace) {
  Listen();
  // As a wizard does it: the next page, and its button takes the focus at once.
  static_cast<kit::CTabLayoutUI*>(Find("tabs"))->SelectItem(1, false);
  Find("done")->SetFocus();
  PumpFor(300);
  std::vector<Heard> focus = HeardOf(EVENT_OBJECT_FOCUS);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].name, L"Done");
  RECT done = Find("done")->GetPos();
  MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&done), 2);
  EXPECT_TRUE(EqualRect(&focus[0].place, &done)) << "laid out on its page before it was announced";
  EXPECT_GT(focus[0].place.top, done.top - 1);
  // The pages went and came first, each by its name.
  ASSERT_EQ(HeardOf(EVENT_OBJECT_HIDE).size(), 1u);
  EXPECT_EQ(HeardOf(EVENT_OBJECT_HIDE)[0].name, L"First page");
  ASSERT_EQ(HeardOf(EVENT_OBJECT_SHOW).size(), 1u);
  EXPECT_EQ(HeardOf(EVENT_OBJECT_SHOW)[0].name, L"Second page");
  size_t showAt = 0, focusAt = 0;
  for (size_t i = 0; i < heard_.size(); ++i) {
    if (heard_[i].event == EVENT_OBJECT_SHOW) showAt = i;
    if (heard_[i].event == EVENT_OBJECT_FOCUS) focusAt = i;
  }
  EXPECT_LT(showAt, focusAt);
  VARIANT focused;
  ASSERT_EQ(acc_->get_accFocus(&focused), S_OK);
  EXPECT_EQ(focused.lVal, focus[0].child);
}

}  // namespace
