#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "kit/drawing/font_table.h"

namespace kit {

// The LOGFONT of a font: its size is the em height in pixels.
LOGFONTW LogFontOf(const FontSpec& spec);

// Process-wide fonts made once per description. A face that is not installed is
// replaced by the system's font mapping. Never null.
Gdiplus::Font* FindGdiplusFont(const FontSpec& spec);
// The same font for native controls; null only if GDI cannot make one.
HFONT FindGdiFont(const FontSpec& spec);

}  // namespace kit
