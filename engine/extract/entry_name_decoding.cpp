#include "engine/extract/entry_name_decoding.h"

#include <windows.h>

#include "zip/stored_name_decoding.h"

std::wstring WideFromAnsi(const std::string& text) {
  std::wstring wide;
  if (text.empty()) return wide;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return wide;
  wide.resize(static_cast<size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length);
  return wide;
}

bool DecodeEntryName(const std::string& stored, bool isUtf8, std::wstring& decoded) {
  return DecodeStoredName(stored, isUtf8, WideFromAnsi, decoded);
}
