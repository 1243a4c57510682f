/*
 * Turns attribute texts into numbers, edges, booleans and colours. The list parsers share
 * ParseNumbers, which is lenient and never fails, while ParseInt and ParseColor check the whole
 * trimmed text and leave their output untouched on failure.
 */
#include "kit/layout/attribute_values.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace kit {
namespace {

// Up to `count` comma-separated integers from text into out; returns how many
// fields the text had. A number beyond 32 bits stops at the nearest end of
// the range, on every platform alike.
int ParseNumbers(const std::string& text, int32_t* out, int count) {
  // Numbers the text lacks keep this 0, so ParseRect("5,6") gives {5, 6, 0, 0}.
  for (int i = 0; i < count; ++i) out[i] = 0;
  const char* p = text.c_str();
  int fields = 0;
  // The result is capped at count, because reading stops there.
  while (*p && fields < count) {
    char* end = nullptr;
    // Without digits strtoll gives 0 and leaves end at p. The skip to the next comma below still
    // moves on, so "a,7" reads as 0 and 7, and "12px,3" as 12 and 3.
    const long long n = std::strtoll(p, &end, 10);
    out[fields] = static_cast<int32_t>(std::clamp<long long>(
        n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    ++fields;
    p = end;
    while (*p && *p != ',') ++p;
    if (*p == ',') ++p;
  }
  return fields;
}

std::string Trimmed(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

}  // namespace

Edges ParseRect(const std::string& text) {
  int32_t v[4];
  ParseNumbers(text, v, 4);
  return Edges{v[0], v[1], v[2], v[3]};
}

Extent ParseSize(const std::string& text) {
  int32_t v[2];
  ParseNumbers(text, v, 2);
  return Extent{v[0], v[1]};
}

Edges ParseEdges(const std::string& text) {
  int32_t v[4];
  // Only a single field spreads to all sides: "4" gives {4, 4, 4, 4}, but "4,0" gives {4, 0, 0,
  // 0}.
  if (ParseNumbers(text, v, 4) == 1) return Edges{v[0], v[0], v[0], v[0]};
  return Edges{v[0], v[1], v[2], v[3]};
}

bool ParseBool(const std::string& text) {
  std::string t = Trimmed(text);
  if (t == "1") return true;
  if (t.size() != 4) return false;
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t == "true";
}

bool ParseInt(const std::string& text, int* value) {
  std::string t = Trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  // The number has to fill the text, so "12px" fails; so does a lone "+", where end stays at the
  // start.
  if (*end != '\0') return false;
  *value = static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  return true;
}

bool ParseColor(const std::string& text, uint32_t* argb) {
  std::string t = Trimmed(text);
  if (t.size() < 2 || t[0] != '#') return false;
  std::string hex = t.substr(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  // strtoul would also take a sign, leading spaces or a 0x prefix, so each character is checked
  // first.
  for (char c : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  uint32_t v = static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
  // "#102030" becomes 0xFF102030, while "#00102030" keeps its alpha of 0.
  if (hex.size() == 6) v |= 0xFF000000u;
  *argb = v;
  return true;
}

}  // namespace kit
