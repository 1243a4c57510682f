#include "zip/stored_name_decoding.h"

#include <cstdint>

namespace {

constexpr uint32_t kMaxCodePoint = 0x10FFFF;
constexpr unsigned kFollowerBits = 6;  // payload bits of each byte after the lead
constexpr unsigned char kFollowerMask = 0x3F;
constexpr uint32_t kSurrogateFirst = 0xD800;  // also the first high surrogate
constexpr uint32_t kLowSurrogateFirst = 0xDC00;
constexpr uint32_t kSurrogateLast = 0xDFFF;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr uint32_t kLowSurrogateBits = 10;
constexpr uint32_t kLowSurrogateMask = (1u << kLowSurrogateBits) - 1;

// Lead bytes 0xC2..0xF4 and the followers they take; the least value each
// length may encode rules out overlong forms.
struct Lead {
  int followers;
  uint32_t bits;
  uint32_t least;
};

bool LeadOf(unsigned char b, Lead& lead) {
  if (b >= 0xC2 && b <= 0xDF) lead = {1, b & 0x1Fu, 0x80};
  else if (b >= 0xE0 && b <= 0xEF) lead = {2, b & 0x0Fu, 0x800};
  else if (b >= 0xF0 && b <= 0xF4) lead = {3, b & 0x07u, kFirstSupplementary};
  else return false;
  return true;
}

// 10xxxxxx
bool IsFollower(unsigned char b) { return (b >> kFollowerBits) == 0x2; }

// The UTF-16 of `text` into `out`; false at the first ill-formed
// sequence, with `out` holding what came before it.
bool DecodeInto(const std::string& text, std::wstring& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    Lead lead;
    if (!LeadOf(b, lead) || text.size() - i <= static_cast<size_t>(lead.followers)) return false;
    uint32_t value = lead.bits;
    for (int k = 1; k <= lead.followers; ++k) {
      const unsigned char f = static_cast<unsigned char>(text[i + k]);
      if (!IsFollower(f)) return false;
      value = (value << kFollowerBits) | (f & kFollowerMask);
    }
    if (value < lead.least || value > kMaxCodePoint ||
        (value >= kSurrogateFirst && value <= kSurrogateLast)) {
      return false;
    }
    if (value < kFirstSupplementary) {
      out.push_back(static_cast<wchar_t>(value));
    } else {
      const uint32_t v = value - kFirstSupplementary;
      out.push_back(static_cast<wchar_t>(kSurrogateFirst + (v >> kLowSurrogateBits)));
      out.push_back(static_cast<wchar_t>(kLowSurrogateFirst + (v & kLowSurrogateMask)));
    }
    i += 1 + lead.followers;
  }
  return true;
}

}  // namespace

bool Utf16FromStrictUtf8(const std::string& text, std::wstring& out) {
  if (!DecodeInto(text, out)) {
    out.clear();
    return false;
  }
  return true;
}

bool DecodeStoredName(const std::string& stored, bool isUtf8, const AnsiToWide& fromAnsi,
                      std::wstring& decoded) {
  if (isUtf8) return Utf16FromStrictUtf8(stored, decoded);
  decoded = fromAnsi(stored);
  return decoded.size() > 0 || stored.empty();
}
