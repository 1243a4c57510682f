/*
 * Converts between UTF-16 and byte strings in two passes: the first asks Windows for the length,
 * the second fills a string of that size. Empty input and a failed conversion both give an empty
 * string, so a caller can't tell them apart.
 */
#include "kit/drawing/text_encoding.h"

#include <windows.h>

namespace kit {
namespace {

std::wstring Widen(UINT codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  // Passing the length keeps embedded NULs and leaves no terminator in the count.
  int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
  return out;
}

}  // namespace

std::wstring WideFromUtf8(const std::string& text) { return Widen(CP_UTF8, text); }

std::wstring WideFromAnsi(const std::string& text) { return Widen(CP_ACP, text); }

std::string AnsiFromWide(const std::wstring& text) {
  if (text.empty()) return std::string();
  // Characters the ANSI code page lacks are replaced without any report.
  int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                      nullptr);
  return out;
}

}  // namespace kit
