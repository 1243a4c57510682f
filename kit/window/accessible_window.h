#pragma once
#include <windows.h>
#include <oleacc.h>

#include <vector>

#include "kit/controls/accessible_object.h"

namespace kit {

class CControlUI;
class CPaintManagerUI;

// The controls a screen reader is shown, in reading order: shown controls
// with a role. Their child ids are the manager's (AccessibleIdOf), which a
// control keeps while it exists.
std::vector<CControlUI*> AccessibleControls(const CPaintManagerUI& manager);

// The window's client area for screen readers (the answer to WM_GETOBJECT
// with OBJID_CLIENT): each control of AccessibleControls is a simple child
// element with a name, role, state, value, location and default action. Its
// children are listed through IEnumVARIANT, since their ids are not 1 to n.
class AccessibleWindow : public AccessibleObject, public IEnumVARIANT {
 public:
  explicit AccessibleWindow(CPaintManagerUI* manager) : manager_(manager) {}

  // The window is gone: every later call answers that the object is
  // disconnected.
  void Disconnect() { manager_ = nullptr; }

  // IUnknown, for both interfaces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return AccessibleObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return AccessibleObject::Release(); }
  // IEnumVARIANT: the child ids of AccessibleControls, as taken at Reset.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AccessibleWindow() override = default;
  // The control a child id names, null for the window itself; false when
  // the id names nothing or the window is gone.
  bool Resolve(const VARIANT& child, CControlUI** control, HRESULT* failure) const;

  // The child ids in reading order now; empty when the window is gone.
  std::vector<long> ChildIds() const;

  CPaintManagerUI* manager_;
  std::vector<long> enumIds_;
  size_t enumAt_ = 0;
};

}  // namespace kit
