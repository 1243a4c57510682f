#pragma once
#include <string>

// Encodes a value for an application/x-www-form-urlencoded body so that it
// can never add or change fields: '&', '=', '%', '+' and control bytes become
// %XX (upper-case hex). Every other byte, blanks and brackets included, is
// left as it is, so ordinary values travel unchanged.
std::string EncodeFormValue(const std::string& value);

// The longest prefix of an encoded value that has at most maxLength bytes and
// does not split a %XX escape.
std::string TruncateEncodedValue(const std::string& encoded, size_t maxLength);
