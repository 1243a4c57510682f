#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

// COM for the life of the object, as a screen reader's thread holds it.
class ComScope {
 public:
  ComScope() { CoInitialize(nullptr); }
  ~ComScope() { CoUninitialize(); }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
};

// The text of a BSTR an accessible object answered, which it frees.
inline std::wstring TakeBstr(BSTR b) {
  std::wstring s = b ? std::wstring(b, SysStringLen(b)) : std::wstring();
  SysFreeString(b);
  return s;
}
