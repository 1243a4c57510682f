#pragma once
#include <string>

// Entry names are 8-bit text in the system's ANSI code page, unless the
// entry's general-purpose bit 11 says UTF-8. Either way they are turned into
// UTF-16 once and every later check and file call works on that text, so
// a name is judged as the system will read it.

// The text of an ANSI name, converted as the "A" file functions convert it.
std::wstring WideFromAnsi(const std::string& text);

// False for a UTF-8 name that is not valid UTF-8 (such a name has no
// meaning a user would recognise, so it is not guessed at).
bool DecodeEntryName(const std::string& stored, bool isUtf8, std::wstring& decoded);
