#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "kit/layout/dpi_scale.h"
#include "kit/layout/image_description.h"

namespace kit {

// Draws the described image of the skin archive inside box (the control's
// rectangle, in the pixels of a window at `scale`), nine-sliced by its
// corner, from the art that suits the scale best. `fraction` < 1 draws only
// that left part of both destination and source, as a progress fill does.
// With a shape colour (ARGB), the image's outline is drawn in that colour:
// each pixel keeps its coverage and takes the colour, as high contrast
// draws a glyph. False when the image is missing or nothing is drawn.
bool DrawSkinImage(Gdiplus::Graphics& g, const RECT& box, const ImageDescription& description,
                   const DpiScale& scale, double fraction = 1.0, const uint32_t* shapeColor = nullptr);

}  // namespace kit
