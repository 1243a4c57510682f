#pragma once
#include <vector>

#include "kit/layout/dpi_scale.h"
#include "kit/layout/edges.h"
#include "kit/layout/image_description.h"

namespace kit {

struct ImagePiece {
  Edges dest;
  Edges source;
};

// Where a description draws inside `box` (the control's rectangle, in
// window pixels) and which part of an image of `imageSize` it takes. The
// description's dest is in layout pixels, scaled by `window`; its source is
// in the pixels of the plain art, scaled by `art` (the image is art drawn at
// that scale). False when either is empty.
bool PlaceImage(const Edges& box, const ImageDescription& description, Extent imageSize,
                const DpiScale& window, const DpiScale& art, Edges* dest, Edges* source);

// Nine-slice split: corners keep their size (`sourceCorner` margins of the
// source become `destCorner` margins of the destination), edges stretch
// along one axis, the centre along both. Margins larger than the source or
// the destination shrink in proportion. Empty pieces are left out.
std::vector<ImagePiece> NineSlice(const Edges& dest, const Edges& source, const Edges& sourceCorner,
                                  const Edges& destCorner);

}  // namespace kit
