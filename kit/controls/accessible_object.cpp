#include "kit/controls/accessible_object.h"

namespace kit {

ULONG AccessibleObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG AccessibleObject::Release() {
  LONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

bool AccessibleObject::AnswerAccessible(REFIID riid, void** out) {
  if (riid != IID_IUnknown && riid != IID_IDispatch && riid != __uuidof(IAccessible)) return false;
  *out = static_cast<IAccessible*>(this);
  AddRef();
  return true;
}

}  // namespace kit
