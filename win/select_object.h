#pragma once
#include <windows.h>

namespace win {

// Selects a GDI object into a DC and puts the previous one back, so the
// object can be deleted afterwards.
class SelectObjectScope {
 public:
  SelectObjectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectObjectScope() { if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_); }
  SelectObjectScope(const SelectObjectScope&) = delete;
  SelectObjectScope& operator=(const SelectObjectScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace win
