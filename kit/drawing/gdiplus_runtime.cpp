#include "kit/drawing/gdiplus_runtime.h"

#include "win/gdiplus_session.h"

namespace kit {

bool EnsureGdiplus() {
  static win::GdiplusSession session;
  return session.ok();
}

}  // namespace kit
