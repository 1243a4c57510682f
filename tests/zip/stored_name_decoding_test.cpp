// Stored entry names to UTF-16: strict UTF-8 when flagged, the handed-in
// ANSI conversion otherwise.
#include <gtest/gtest.h>

#include <string>

#include "zip/stored_name_decoding.h"

namespace {

// An ANSI conversion that knows only ASCII, and gives nothing for any other byte.
std::wstring AsciiOnly(const std::string& text) {
  std::wstring wide;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return L"";
    wide += static_cast<wchar_t>(c);
  }
  return wide;
}

TEST(DecodeStoredName, StrictUtf8WhenFlaggedAnsiOtherwise) {
  const struct {
    std::string stored;
    bool utf8;
    bool ok;
    std::wstring decoded;  // as UTF-16 code units
  } cases[] = {
      {"plain.txt", false, true, L"plain.txt"},
      {"plain.txt", true, true, L"plain.txt"},
      {"", true, true, L""},
      {"", false, true, L""},
      {std::string("a\0b", 3), true, true, std::wstring(L"a\0b", 3)},
      {"Gr\xC3\xBC\xC3\x9F" "e.txt", true, true, L"Gr\u00FC\u00DF" L"e.txt"},
      {"\xC2\x80", true, true, {wchar_t(0x80)}},
      {"\xDF\xBF", true, true, {wchar_t(0x7FF)}},
      {"\xE0\xA0\x80", true, true, {wchar_t(0x800)}},
      {"\xE6\x97\xA5\xE6\x9C\xAC", true, true, L"\u65E5\u672C"},
      {"\xED\x9F\xBF", true, true, {wchar_t(0xD7FF)}},
      {"\xEE\x80\x80", true, true, {wchar_t(0xE000)}},
      {"\xEF\xBF\xBF", true, true, {wchar_t(0xFFFF)}},
      {"\xF0\x90\x80\x80", true, true, {wchar_t(0xD800), wchar_t(0xDC00)}},
      {"\xF0\x9F\x93\x81", true, true, {wchar_t(0xD83D), wchar_t(0xDCC1)}},
      {"\xF4\x8F\xBF\xBF", true, true, {wchar_t(0xDBFF), wchar_t(0xDFFF)}},
      {"bad\xC3(.txt", true, false, L""},   // a lead byte without its follower
      {"a\xC3", true, false, L""},          // cut short at the end
      {"\xE6\x97", true, false, L""},
      {"\xF0\x9F\x93", true, false, L""},
      {"\x80", true, false, L""},            // a follower without a lead
      {"\xC0\xAF.txt", true, false, L""},    // an overlong "/"
      {"\xC1\xBF", true, false, L""},
      {"\xE0\x9F\xBF", true, false, L""},    // overlong three bytes
      {"\xF0\x8F\xBF\xBF", true, false, L""},  // overlong four bytes
      {"\xED\xA0\x80.txt", true, false, L""},  // a UTF-16 surrogate
      {"\xED\xBF\xBF", true, false, L""},
      {"\xF4\x90\x80\x80", true, false, L""},  // above U+10FFFF
      {"\xF5\x80\x80\x80", true, false, L""},
      {"\xF8\x88\x80\x80\x80", true, false, L""},
      {"\xFF.txt", true, false, L""},
      {"ok\xC3\xBC\xFE", true, false, L""},  // nothing kept of a refused name
      {"Gr\xC3\xBC", false, false, L""},     // the ANSI conversion gives nothing
  };
  for (const auto& c : cases) {
    std::wstring decoded = L"before";
    EXPECT_EQ(DecodeStoredName(c.stored, c.utf8, AsciiOnly, decoded), c.ok) << c.stored;
    EXPECT_TRUE(decoded == c.decoded) << c.stored;
  }
}

}  // namespace
