#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

namespace kit {

// Fills with an ARGB colour (nothing for a fully transparent one).
void FillColor(Gdiplus::Graphics& g, const RECT& box, uint32_t argb);

// A border inside box, `widths` pixels on each side.
void DrawBorder(Gdiplus::Graphics& g, const RECT& box, const RECT& widths, uint32_t argb);

}  // namespace kit
