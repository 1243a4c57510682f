#pragma once
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace win {

// Reads a value of an open key as 8-bit text, whatever its type, into a
// buffer of bufferBytes; false when it is missing or does not fit. The text
// ends at its first zero byte, or at the returned length when it has none.
inline bool ReadRegistryText(HKEY key, const char* name, DWORD bufferBytes, std::string& text) {
  std::vector<char> buffer(bufferBytes, '\0');
  DWORD size = bufferBytes;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                       &size) != ERROR_SUCCESS) {
    return false;
  }
  text.assign(buffer.data(), strnlen(buffer.data(), size));
  return true;
}

}  // namespace win
