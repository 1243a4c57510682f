#include "zip/entry_name_safety.h"

#include <string_view>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsForbiddenCharacter(wchar_t c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case L':': case L'<': case L'>': case L'"': case L'|': case L'?': case L'*':
      return true;
    default:
      return false;
  }
}

// "\\?\..." and "\\.\..." in any mix of separators.
bool IsDevicePathForm(const std::string& name) {
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  return name.size() >= 4 && separator(name[0]) && separator(name[1]) &&
         (name[2] == '?' || name[2] == '.') && separator(name[3]);
}

wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; }

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

// Windows takes a superscript one, two or three after COM and LPT as the
// device's number too.
bool IsDeviceDigit(wchar_t c) {
  return (c >= L'1' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

// Windows maps these names to devices whatever extension follows them.
bool IsDeviceName(std::wstring_view component) {
  std::wstring_view stem = component.substr(0, component.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.remove_suffix(1);
  static constexpr std::wstring_view kPlain[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$",
                                                 L"CONOUT$"};
  for (std::wstring_view device : kPlain) {
    if (EqualsIgnoringCase(stem, device)) return true;
  }
  if (stem.size() == 4 && (EqualsIgnoringCase(stem.substr(0, 3), L"COM") ||
                           EqualsIgnoringCase(stem.substr(0, 3), L"LPT"))) {
    return IsDeviceDigit(stem[3]);
  }
  return false;
}

// Windows drops trailing dots and spaces from a component, so "a." is "a",
// and "..." or ". ." may become "..": such a name never means what it says.
bool IsTrimmedBySystem(std::wstring_view component) {
  if (component.empty() || component == L"." || component == L"..") return false;
  return component.back() == L'.' || component.back() == L' ';
}

}  // namespace

bool IsSafeEntryName(const std::string& storedName, const std::wstring& reducedName) {
  if (IsDevicePathForm(storedName)) return false;
  for (wchar_t c : reducedName) {
    if (IsForbiddenCharacter(c)) return false;
  }
  const std::wstring_view name(reducedName);
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::wstring_view component = name.substr(start, end - start);
    if (IsDeviceName(component) || IsTrimmedBySystem(component)) return false;
    start = end + 1;
  }
  return true;
}
