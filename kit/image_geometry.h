#pragma once
#include <windows.h>

#include <vector>

#include "kit/image_description.h"

namespace kit {

struct ImagePiece {
  RECT dest;
  RECT source;
};

// Where a description draws inside `box` (the control's rectangle) and which
// part of an image of `imageSize` it takes. False when either is empty.
bool PlaceImage(const RECT& box, const ImageDescription& description, SIZE imageSize, RECT* dest,
                RECT* source);

// Nine-slice split: corners keep their pixel size, edges stretch along one
// axis, the centre along both. Margins larger than the source or the
// destination shrink in proportion. Empty pieces are left out.
std::vector<ImagePiece> NineSlice(const RECT& dest, const RECT& source, const RECT& corner);

}  // namespace kit
