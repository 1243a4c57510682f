#pragma once
#include <string>

// Entry names are 8-bit text in the system's ANSI code page, unless the
// entry's general-purpose bit 11 says UTF-8. Either way they are turned into
// UTF-16 once and every later check and file call works on that text, so
// a name is judged as the system will read it. The decoding itself is
// zip/stored_name_decoding.h; here it meets the system's code page.

// DecodeStoredName with the system's ANSI code page.
bool DecodeEntryName(const std::string& stored, bool isUtf8, std::wstring& decoded);
