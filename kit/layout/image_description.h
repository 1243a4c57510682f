#pragma once
#include <cstdint>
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

// The file of an image drawn at `artScale` times its layout size: the file
// itself at 1, "<stem>@<scale>x<extension>" above ("bg0.jpg" -> "bg0@2x.jpg";
// a name without an extension gets the suffix at its end).
std::string ArtFileName(const std::string& file, int32_t artScale);

}  // namespace kit
