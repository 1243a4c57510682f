#pragma once
#include <windows.h>

#include <memory>

#include "win/gdi_object.h"
#include "win/memory_dc.h"
#include "win/select_object.h"

namespace kit {

// The off-screen 32-bit bitmap a window is drawn into before it is copied
// to the screen in one piece.
class BackBuffer {
 public:
  // A memory DC with a bitmap of width x height selected; false on failure.
  bool Ensure(HDC reference, int width, int height);
  HDC dc() const { return dc_ ? dc_->get() : nullptr; }

 private:
  std::unique_ptr<win::MemoryDc> dc_;
  win::BitmapHandle bitmap_;
  std::unique_ptr<win::SelectObjectScope> selection_;  // released before the bitmap
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kit
