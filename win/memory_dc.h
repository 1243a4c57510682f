/*
 * Ties an off-screen DC's lifetime to a scope; copying is disabled so the handle is deleted once.
 */
#pragma once
#include <windows.h>

namespace win {

// Owns a memory device context from CreateCompatibleDC.
class MemoryDc {
 public:
  MemoryDc() = default;
  // A null reference gives a DC compatible with the screen.
  explicit MemoryDc(HDC reference) : dc_(CreateCompatibleDC(reference)) {}
  ~MemoryDc() { if (dc_) DeleteDC(dc_); }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_ = nullptr;
};

}  // namespace win
