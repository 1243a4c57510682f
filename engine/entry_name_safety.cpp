#include "engine/entry_name_safety.h"

#include <cctype>
#include <string_view>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsForbiddenByte(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case ':': case '<': case '>': case '"': case '|': case '?': case '*':
      return true;
    default:
      return false;
  }
}

// "\\?\..." and "\\.\..." in any mix of separators.
bool IsDevicePathForm(const std::string& name) {
  return name.size() >= 4 && IsSeparator(name[0]) && IsSeparator(name[1]) &&
         (name[2] == '?' || name[2] == '.') && IsSeparator(name[3]);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Windows maps these names to devices whatever extension follows them.
bool IsDeviceName(std::string_view component) {
  std::string_view stem = component.substr(0, component.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  static constexpr std::string_view kPlain[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kPlain) {
    if (EqualsIgnoringCase(stem, device)) return true;
  }
  if (stem.size() == 4 && (EqualsIgnoringCase(stem.substr(0, 3), "COM") ||
                           EqualsIgnoringCase(stem.substr(0, 3), "LPT"))) {
    return stem[3] >= '1' && stem[3] <= '9';
  }
  return false;
}

}  // namespace

bool IsSafeEntryName(const std::string& storedName, const std::string& reducedName) {
  if (IsDevicePathForm(storedName)) return false;
  for (unsigned char c : reducedName) {
    if (IsForbiddenByte(c)) return false;
  }
  size_t start = 0;
  while (start <= reducedName.size()) {
    size_t end = start;
    while (end < reducedName.size() && !IsSeparator(reducedName[end])) ++end;
    if (IsDeviceName(std::string_view(reducedName).substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}
