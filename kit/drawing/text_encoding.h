#pragma once
#include <string>

namespace kit {

// Controls keep their texts as UTF-16 for drawing; layouts arrive as UTF-8
// and callers of the kit speak the ANSI code page.
std::wstring WideFromUtf8(const std::string& text);
std::wstring WideFromAnsi(const std::string& text);
std::string AnsiFromWide(const std::wstring& text);

}  // namespace kit
