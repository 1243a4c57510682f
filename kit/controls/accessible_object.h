#pragma once
#include <windows.h>
#include <oleacc.h>

namespace kit {

// What the kit's accessible objects share: a reference count, deletion with
// the last reference, and an IDispatch without type information (readers
// call the IAccessible methods themselves).
class AccessibleObject : public IAccessible {
 public:
  AccessibleObject() = default;
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

 protected:
  virtual ~AccessibleObject() = default;
  // QueryInterface's answer for IUnknown, IDispatch and IAccessible (with a
  // reference taken); false for any other interface, `out` untouched.
  bool AnswerAccessible(REFIID riid, void** out);

 private:
  LONG refs_ = 1;
};

}  // namespace kit
