#include "engine/entry_name_decoding.h"

#include <windows.h>

namespace {

bool Convert(UINT codePage, DWORD flags, const std::string& text, std::wstring& out) {
  out.clear();
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
  if (length <= 0) return false;
  out.resize(static_cast<size_t>(length));
  return MultiByteToWideChar(codePage, flags, text.data(), size, &out[0], length) == length;
}

}  // namespace

std::wstring WideFromAnsi(const std::string& text) {
  std::wstring wide;
  Convert(CP_ACP, 0, text, wide);
  return wide;
}

bool DecodeEntryName(const std::string& stored, bool isUtf8, std::wstring& decoded) {
  if (!isUtf8) {
    decoded = WideFromAnsi(stored);
    return decoded.size() > 0 || stored.empty();
  }
  return Convert(CP_UTF8, MB_ERR_INVALID_CHARS, stored, decoded);
}
