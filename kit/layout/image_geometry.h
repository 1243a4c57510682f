#pragma once
#include <vector>

#include "kit/layout/edges.h"

#include "kit/layout/image_description.h"

namespace kit {

struct ImagePiece {
  Edges dest;
  Edges source;
};

// Where a description draws inside `box` (the control's rectangle) and which
// part of an image of `imageSize` it takes. False when either is empty.
bool PlaceImage(const Edges& box, const ImageDescription& description, Extent imageSize, Edges* dest,
                Edges* source);

// Nine-slice split: corners keep their pixel size, edges stretch along one
// axis, the centre along both. Margins larger than the source or the
// destination shrink in proportion. Empty pieces are left out.
std::vector<ImagePiece> NineSlice(const Edges& dest, const Edges& source, const Edges& corner);

}  // namespace kit
