#pragma once
#include <windows.h>

#include <string>

namespace win {

// The UTF-16 text of an ANSI string, converted as the "A" functions convert
// it (the system's ANSI code page); empty when it cannot be converted.
inline std::wstring WideFromAnsi(const std::string& text) {
  std::wstring wide;
  if (text.empty()) return wide;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return wide;
  wide.resize(static_cast<size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length);
  return wide;
}

}  // namespace win
