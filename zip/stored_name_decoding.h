#pragma once
#include <functional>
#include <string>

// The text of an entry name as stored in the archive: 8-bit text in the
// system's ANSI code page, unless the entry's general-purpose bit 11 says
// UTF-8. Free of the platform: the ANSI conversion is handed in (on
// Windows, win::WideFromAnsi of win/ansi_text.h).

// UTF-16 code units of an ANSI text; empty when it cannot be converted.
using AnsiToWide = std::function<std::wstring(const std::string& text)>;

// The UTF-16 code units (one wchar_t each, surrogate pairs above U+FFFF,
// whatever the width of wchar_t) of well-formed UTF-8. False for anything
// else: a stray continuation byte, a lead byte without its followers, an
// overlong form, an encoded surrogate or a value above U+10FFFF.
bool Utf16FromStrictUtf8(const std::string& text, std::wstring& out);

// False for a UTF-8 name that is not valid UTF-8 (such a name has no meaning
// a user would recognise, so it is not guessed at), and for an ANSI name
// that converts to nothing.
bool DecodeStoredName(const std::string& stored, bool isUtf8, const AnsiToWide& fromAnsi,
                      std::wstring& decoded);
