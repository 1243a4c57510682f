/*
 * Escapes form values byte by byte and shortens the encoded text without leaving half an escape.
 */
#include "net/form_value_encoding.h"

namespace {

bool NeedsEscape(unsigned char c) {
  return c == '&' || c == '=' || c == '%' || c == '+' || c < 0x20 || c == 0x7F;
}

}  // namespace

std::string EncodeFormValue(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // With a signed char, bytes from 0x80 up would compare below 0x20 and be escaped; unsigned, they
  // pass unchanged.
  for (unsigned char c : value) {
    if (NeedsEscape(c)) {
      out += '%';
      // The two halves of the byte index the digits: '&' is 0x26 and gives "%26".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string TruncateEncodedValue(const std::string& encoded, size_t maxLength) {
  if (encoded.size() <= maxLength) return encoded;
  size_t cut = maxLength;
  // Back off to the start of an escape that the cut would split.
  for (size_t back = 1; back <= 2 && back <= cut; ++back) {
    // EncodeFormValue escapes a literal '%' too, so each '%' starts an escape. Cutting "ab%26" to
    // 4 finds it two bytes back and leaves "ab".
    if (encoded[cut - back] == '%') {
      cut -= back;
      break;
    }
  }
  return encoded.substr(0, cut);
}
