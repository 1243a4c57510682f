#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

namespace kit {

// The part of box that the graphics' clip can show; false when none. GDI+
// implementations may process a whole shape before they clip it, so the
// drawing functions hand over only this part.
bool VisiblePart(Gdiplus::Graphics& g, const RECT& box, RECT* part);

// Fills with an ARGB colour (nothing for a fully transparent one).
void FillColor(Gdiplus::Graphics& g, const RECT& box, uint32_t argb);

// A border inside box, `widths` pixels on each side.
void DrawBorder(Gdiplus::Graphics& g, const RECT& box, const RECT& widths, uint32_t argb);

// A face of one colour inside an edge of another, `edge` pixels wide.
void FillFramed(Gdiplus::Graphics& g, const RECT& box, uint32_t face, long edge, uint32_t edgeArgb);

}  // namespace kit
