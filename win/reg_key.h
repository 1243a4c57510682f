#pragma once
#include <windows.h>

namespace win {

// Owns an open registry key. Predefined roots (HKEY_LOCAL_MACHINE, ...) are
// never stored here; only keys that RegOpenKeyEx/RegCreateKeyEx returned.
class RegKey {
 public:
  RegKey() = default;
  explicit RegKey(HKEY k) : k_(k) {}
  ~RegKey() { reset(); }
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  RegKey(RegKey&& o) noexcept : k_(o.k_) { o.k_ = nullptr; }
  RegKey& operator=(RegKey&& o) noexcept {
    if (this != &o) { reset(); k_ = o.k_; o.k_ = nullptr; }
    return *this;
  }

  bool valid() const { return k_ != nullptr; }
  HKEY get() const { return k_; }
  HKEY* put() { reset(); return &k_; }
  void reset() {
    if (k_) RegCloseKey(k_);
    k_ = nullptr;
  }

 private:
  HKEY k_ = nullptr;
};

}  // namespace win
