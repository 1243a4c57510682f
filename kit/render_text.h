#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <string>

#include "kit/font_table.h"
#include "kit/text_layout.h"

namespace kit {

struct TextFormat {
  FontSpec font;
  uint32_t color = 0xFF000000;
  TextBoxOptions box;
  bool markup = false;  // showhtml: interpret the inline markup
};

// Draws text inside box in the format; what leaves the box is not clipped
// here (the caller's clip applies).
void DrawTextBox(Gdiplus::Graphics& g, const RECT& box, const std::wstring& text,
                 const TextFormat& format);

}  // namespace kit
