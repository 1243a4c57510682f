#pragma once
#include <string>

#include "kit/layout/edges.h"

namespace kit {

// An image attribute: a bare file name, or `file='x.png' dest='l,t,r,b'
// source='l,t,r,b' corner='l,t,r,b'`. dest is relative to the control,
// source selects part of the image, corner gives the margins that are not
// stretched.
struct ImageDescription {
  std::string file;
  bool hasDest = false;
  Edges dest;
  bool hasSource = false;
  Edges source;
  Edges corner;
};

// False when the text names no file (empty, or pairs without `file`).
bool ParseImageDescription(const std::string& text, ImageDescription* out);

}  // namespace kit
