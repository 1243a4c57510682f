#include "kit/window/accessible_window.h"

#include <algorithm>
#include <string>

#include "kit/controls/container.h"
#include "kit/window/paint_manager.h"

namespace kit {
namespace {

void Collect(CControlUI* control, std::vector<CControlUI*>* out) {
  if (control == nullptr || !control->IsVisible()) return;
  if (control->GetRole() != ControlRole::kNone) out->push_back(control);
  if (auto* container = dynamic_cast<CContainerUI*>(control)) {
    for (int i = 0; i < container->GetCount(); ++i) Collect(container->GetItemAt(i), out);
  }
}

long MsaaRole(ControlRole role) {
  switch (role) {
    case ControlRole::kPushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case ControlRole::kLink:
      return ROLE_SYSTEM_LINK;
    case ControlRole::kStaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case ControlRole::kEditableText:
      return ROLE_SYSTEM_TEXT;
    case ControlRole::kProgressBar:
      return ROLE_SYSTEM_PROGRESSBAR;
    case ControlRole::kPage:
      return ROLE_SYSTEM_PROPERTYPAGE;
    case ControlRole::kGrouping:
      return ROLE_SYSTEM_GROUPING;
    case ControlRole::kNone:
      break;
  }
  return ROLE_SYSTEM_CLIENT;
}

// Scrolled out of a container's view: it is there, but not on the screen.
bool ScrolledOut(const CControlUI& control) {
  for (const CControlUI* c = control.GetParent(); c != nullptr; c = c->GetParent()) {
    const auto* container = dynamic_cast<const CContainerUI*>(c);
    if (container && container->GetVerticalScrollBar() &&
        !Intersects(control.GetPos(), container->GetContentRect())) {
      return true;
    }
  }
  return false;
}

bool Activates(ControlRole role) {
  return role == ControlRole::kPushButton || role == ControlRole::kLink;
}

// A BSTR of the text; S_FALSE with null for an empty text.
HRESULT Answer(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

void SetChildId(VARIANT* v, long id) {
  VariantInit(v);
  v->vt = VT_I4;
  v->lVal = id;
}

}  // namespace

std::vector<CControlUI*> AccessibleControls(const CPaintManagerUI& manager) {
  std::vector<CControlUI*> controls;
  Collect(manager.GetRoot(), &controls);
  std::stable_sort(controls.begin(), controls.end(), [](CControlUI* a, CControlUI* b) {
    const RECT &ra = a->GetPos(), &rb = b->GetPos();
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return controls;
}

std::vector<long> AccessibleWindow::ChildIds() const {
  std::vector<long> ids;
  if (manager_ == nullptr) return ids;
  for (CControlUI* c : AccessibleControls(*manager_)) ids.push_back(manager_->AccessibleIdOf(c));
  return ids;
}

HRESULT AccessibleWindow::Next(ULONG count, VARIANT* out, ULONG* fetched) {
  if (out == nullptr) return E_POINTER;
  if (manager_ == nullptr) return RPC_E_DISCONNECTED;
  ULONG n = 0;
  for (; n < count && enumAt_ < enumIds_.size(); ++n) SetChildId(&out[n], enumIds_[enumAt_++]);
  if (fetched) *fetched = n;
  return n == count ? S_OK : S_FALSE;
}

HRESULT AccessibleWindow::Skip(ULONG count) {
  if (manager_ == nullptr) return RPC_E_DISCONNECTED;
  enumAt_ = std::min<size_t>(enumIds_.size(), enumAt_ + count);
  return enumAt_ < enumIds_.size() || count == 0 ? S_OK : S_FALSE;
}

HRESULT AccessibleWindow::Reset() {
  if (manager_ == nullptr) return RPC_E_DISCONNECTED;
  manager_->UpdateLayout();  // reading order is by place
  enumIds_ = ChildIds();
  enumAt_ = 0;
  return S_OK;
}

HRESULT AccessibleWindow::Clone(IEnumVARIANT** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT AccessibleWindow::QueryInterface(REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (AnswerAccessible(riid, out)) return S_OK;
  if (riid == IID_IEnumVARIANT) {
    *out = static_cast<IEnumVARIANT*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

bool AccessibleWindow::Resolve(const VARIANT& child, CControlUI** control, HRESULT* failure) const {
  *control = nullptr;
  if (manager_ == nullptr || manager_->GetPaintWindow() == nullptr) {
    *failure = RPC_E_DISCONNECTED;
    return false;
  }
  if (child.vt != VT_I4) {
    *failure = E_INVALIDARG;
    return false;
  }
  if (child.lVal == CHILDID_SELF) return true;
  // Also a control that is hidden now: an event about it may be read later.
  *control = manager_->ControlOfAccessibleId(child.lVal);
  if (*control == nullptr) {
    *failure = E_INVALIDARG;
    return false;
  }
  return true;
}

HRESULT AccessibleWindow::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (manager_ == nullptr || manager_->GetPaintWindow() == nullptr) return RPC_E_DISCONNECTED;
  return AccessibleObjectFromWindow(manager_->GetPaintWindow(), static_cast<DWORD>(OBJID_WINDOW),
                                    IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT AccessibleWindow::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (manager_ == nullptr) return RPC_E_DISCONNECTED;
  manager_->UpdateLayout();
  *count = static_cast<long>(AccessibleControls(*manager_).size());
  return S_OK;
}

HRESULT AccessibleWindow::get_accChild(VARIANT child, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (!Resolve(child, &control, &failure)) return failure;
  return S_FALSE;  // every child is a simple element of this object
}

HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR* name) {
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (name) *name = nullptr;
  if (!Resolve(child, &control, &failure)) return failure;
  if (control) return Answer(control->GetAccessibleName(), name);
  wchar_t title[256] = {};
  GetWindowTextW(manager_->GetPaintWindow(), title, 256);
  return Answer(title, name);
}

HRESULT AccessibleWindow::get_accValue(VARIANT child, BSTR* value) {
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (value) *value = nullptr;
  if (!Resolve(child, &control, &failure)) return failure;
  return Answer(control ? control->GetAccessibleValue() : std::wstring(), value);
}

HRESULT AccessibleWindow::get_accDescription(VARIANT child, BSTR* text) {
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (text) *text = nullptr;
  if (!Resolve(child, &control, &failure)) return failure;
  return S_FALSE;
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  VariantInit(role);
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (!Resolve(child, &control, &failure)) return failure;
  role->vt = VT_I4;
  role->lVal = control ? MsaaRole(control->GetRole()) : ROLE_SYSTEM_CLIENT;
  return S_OK;
}

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  VariantInit(state);
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (!Resolve(child, &control, &failure)) return failure;
  long bits = 0;
  HWND window = manager_->GetPaintWindow();
  if (control == nullptr) {
    if (GetFocus() == window) bits |= STATE_SYSTEM_FOCUSED;
    bits |= STATE_SYSTEM_FOCUSABLE;
  } else {
    const ControlRole role = control->GetRole();
    if (!control->IsEnabled()) bits |= STATE_SYSTEM_UNAVAILABLE;
    if (control->AcceptsFocus()) bits |= STATE_SYSTEM_FOCUSABLE;
    if (control->IsFocused() && GetActiveWindow() == window) bits |= STATE_SYSTEM_FOCUSED;
    if (control->GetState() & kStateHot) bits |= STATE_SYSTEM_HOTTRACKED;
    if (control->GetState() & kStatePushed) bits |= STATE_SYSTEM_PRESSED;
    if (role == ControlRole::kLink) bits |= STATE_SYSTEM_LINKED;
    if (role == ControlRole::kStaticText || role == ControlRole::kProgressBar) bits |= STATE_SYSTEM_READONLY;
    if (!control->IsShown()) bits |= STATE_SYSTEM_INVISIBLE;
    if (ScrolledOut(*control)) bits |= STATE_SYSTEM_OFFSCREEN;
  }
  state->vt = VT_I4;
  state->lVal = bits;
  return S_OK;
}

HRESULT AccessibleWindow::get_accHelp(VARIANT child, BSTR* help) {
  if (help) *help = nullptr;
  return manager_ ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = -1;
  return manager_ ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (shortcut) *shortcut = nullptr;
  return manager_ ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  if (manager_ == nullptr) return RPC_E_DISCONNECTED;
  HWND window = manager_->GetPaintWindow();
  HWND has = GetFocus();
  if (has != window && (has == nullptr || !IsChild(window, has))) return S_FALSE;  // VT_EMPTY
  CControlUI* focused = manager_->GetFocus();
  SetChildId(focus, focused && focused->IsShown() ? manager_->AccessibleIdOf(focused) : CHILDID_SELF);
  return S_OK;
}

HRESULT AccessibleWindow::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  return manager_ ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (action) *action = nullptr;
  if (!Resolve(child, &control, &failure)) return failure;
  if (control == nullptr || !Activates(control->GetRole())) return S_FALSE;
  return Answer(control->GetRole() == ControlRole::kLink ? L"Jump" : L"Press", action);
}

HRESULT AccessibleWindow::accSelect(long flags, VARIANT child) {
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (!Resolve(child, &control, &failure)) return failure;
  if (control == nullptr || !(flags & SELFLAG_TAKEFOCUS) || !control->AcceptsFocus()) return S_FALSE;
  control->SetFocus();
  return S_OK;
}

HRESULT AccessibleWindow::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (!Resolve(child, &control, &failure)) return failure;
  HWND window = manager_->GetPaintWindow();
  RECT r;
  if (control) {
    r = control->GetPos();
  } else {
    GetClientRect(window, &r);
  }
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  *left = r.left;
  *top = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return S_OK;
}

HRESULT AccessibleWindow::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (!Resolve(start, &control, &failure)) return failure;
  const std::vector<long> ids = ChildIds();
  if (ids.empty()) return S_FALSE;
  long target = CHILDID_SELF;
  if (control == nullptr) {
    if (direction == NAVDIR_FIRSTCHILD) target = ids.front();
    if (direction == NAVDIR_LASTCHILD) target = ids.back();
  } else {
    auto at = std::find(ids.begin(), ids.end(), start.lVal);
    if (at == ids.end()) return S_FALSE;  // hidden: not among the siblings
    if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) {
      if (at + 1 != ids.end()) target = *(at + 1);
    } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) {
      if (at != ids.begin()) target = *(at - 1);
    }
  }
  if (target == CHILDID_SELF) return S_FALSE;
  SetChildId(end, target);
  return S_OK;
}

HRESULT AccessibleWindow::accHitTest(long x, long y, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  if (manager_ == nullptr || manager_->GetPaintWindow() == nullptr) return RPC_E_DISCONNECTED;
  HWND window = manager_->GetPaintWindow();
  POINT pt{x, y};
  ScreenToClient(window, &pt);
  RECT client;
  GetClientRect(window, &client);
  if (!PtInRect(&client, pt)) return S_FALSE;
  long id = CHILDID_SELF;
  for (CControlUI* c = manager_->FindControl(pt); c != nullptr && id == CHILDID_SELF; c = c->GetParent()) {
    if (c->GetRole() != ControlRole::kNone) id = manager_->AccessibleIdOf(c);
  }
  SetChildId(child, id);
  return S_OK;
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child) {
  CControlUI* control = nullptr;
  HRESULT failure = S_OK;
  if (!Resolve(child, &control, &failure)) return failure;
  if (control == nullptr || !Activates(control->GetRole())) return DISP_E_MEMBERNOTFOUND;
  if (!control->IsEnabled() || !control->IsShown()) return S_FALSE;
  control->Activate();  // may end the window: nothing after it
  return S_OK;
}

}  // namespace kit
