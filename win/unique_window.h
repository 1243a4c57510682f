#pragma once
#include <windows.h>

namespace win {

// Owns a window this code created; DestroyWindow on destruction. release()
// gives it up when the window is destroyed by other means (with its parent).
class UniqueWindow {
 public:
  UniqueWindow() = default;
  explicit UniqueWindow(HWND h) : h_(h) {}
  ~UniqueWindow() { reset(); }
  UniqueWindow(const UniqueWindow&) = delete;
  UniqueWindow& operator=(const UniqueWindow&) = delete;

  HWND get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  HWND release() { HWND h = h_; h_ = nullptr; return h; }
  void reset(HWND h = nullptr) {
    if (h_) DestroyWindow(h_);
    h_ = h;
  }

 private:
  HWND h_ = nullptr;
};

}  // namespace win
