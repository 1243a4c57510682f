// The form encoder of the telemetry reports: decoding what it encodes gives
// the input back, the encoding never holds a byte that could end or add a
// field, and shortening never splits an escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/form_value_encoding.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// application/x-www-form-urlencoded decoding, as a receiving server does it.
bool DecodeFormValue(const std::string& encoded, std::string& decoded) {
  decoded.clear();
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '+') {
      decoded += ' ';
    } else if (encoded[i] == '%') {
      if (i + 2 >= encoded.size()) return false;
      const int high = HexValue(encoded[i + 1]), low = HexValue(encoded[i + 2]);
      if (high < 0 || low < 0) return false;
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      decoded += encoded[i];
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  const std::string encoded = EncodeFormValue(value);
  for (char c : encoded) {
    if (c == '&' || c == '=' || c == '+' || static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
  std::string decoded;
  if (!DecodeFormValue(encoded, decoded) || decoded != value) __builtin_trap();
  const size_t limit = size ? data[0] : 0;
  const std::string shortened = TruncateEncodedValue(encoded, limit);
  if (shortened.size() > limit || encoded.compare(0, shortened.size(), shortened) != 0) {
    __builtin_trap();
  }
  if (!DecodeFormValue(shortened, decoded)) __builtin_trap();  // no split escape
  return 0;
}
