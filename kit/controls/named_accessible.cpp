#include "kit/controls/named_accessible.h"

namespace kit {

NamedAccessible::NamedAccessible(IAccessible* inner, std::wstring name)
    : inner_(inner), name_(std::move(name)) {
  inner_->AddRef();
}

NamedAccessible::~NamedAccessible() { inner_->Release(); }

HRESULT NamedAccessible::QueryInterface(REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (AnswerAccessible(riid, out)) return S_OK;
  // Other interfaces (a text pattern, an enumerator) are the proxy's.
  return inner_->QueryInterface(riid, out);
}

HRESULT NamedAccessible::get_accName(VARIANT child, BSTR* name) {
  if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return inner_->get_accName(child, name);
  if (name == nullptr) return E_POINTER;
  *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
  return *name ? S_OK : E_OUTOFMEMORY;
}

LRESULT AnswerWithName(HWND window, WPARAM wParam, const std::wstring& name) {
  if (name.empty()) return 0;
  IAccessible* proxy = nullptr;
  if (CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                reinterpret_cast<void**>(&proxy)) != S_OK ||
      proxy == nullptr) {
    return 0;
  }
  auto* named = new NamedAccessible(proxy, name);
  proxy->Release();
  LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(named));
  named->Release();  // the result holds its own reference
  return result;
}

}  // namespace kit
