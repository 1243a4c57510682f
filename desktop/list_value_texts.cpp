/*
 * Walks a key's values by index and reads each in two calls, first its name, then its data under
 * that name.
 */
#include "desktop/list_value_texts.h"

#include <cstring>

namespace {

const DWORD kMaxNameChars = 16383;
const DWORD kMaxDataBytes = 16383;

std::string ValueText(HKEY key, const char* name) {
  // One spare zero byte ends data that was stored without a terminator.
  std::vector<char> data(kMaxDataBytes + 1, '\0');
  // Offers one byte less than the buffer holds, so the last zero cannot be overwritten.
  DWORD size = kMaxDataBytes;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS)
    return std::string();
  return std::string(data.data(), strnlen(data.data(), size));
}

}  // namespace

std::vector<std::string> ListValueTexts(HKEY key) {
  std::vector<std::string> texts;
  DWORD count = 0;
  if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                       nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return texts;
  std::vector<char> name(kMaxNameChars + 1);
  for (DWORD index = 0; index < count; ++index) {
    // RegEnumValueA replaces this with the length of the name it found, so it is set back each
    // round; otherwise a short name would leave too little room for a longer one.
    DWORD nameChars = static_cast<DWORD>(name.size());
    if (RegEnumValueA(key, index, name.data(), &nameChars, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS)
      continue;
    texts.push_back(ValueText(key, name.data()));
  }
  return texts;
}
