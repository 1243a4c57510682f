/*
 * Works out image drawing in rectangles alone, without touching pixels. PlaceImage turns a
 * description into a destination and a source rectangle; NineSlice cuts such a pair into at most
 * nine matching pieces.
 */
#include "kit/image_geometry.h"

#include <algorithm>

namespace kit {
namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Margins a and b fitted into `length`, keeping their proportion.
void FitMargins(long length, long* a, long* b) {
  *a = std::max(0L, *a);
  *b = std::max(0L, *b);
  if (*a + *b <= length) return;
  if (length <= 0) {
    *a = *b = 0;
    return;
  }
  // Margins 30 and 10 in a length of 20 become 30 * 20 / 40 = 15 and 20 - 15 = 5. Taking the
  // second as the rest makes both fill the length exactly, whatever the division rounds off.
  long sum = *a + *b;
  *a = *a * length / sum;
  *b = length - *a;
}

}  // namespace

bool PlaceImage(const RECT& box, const ImageDescription& description, SIZE imageSize, RECT* dest,
                RECT* source) {
  *dest = box;
  if (description.hasDest) {
    const Edges& d = description.dest;
    *dest = RECT{box.left + d.left, box.top + d.top, box.left + d.right, box.top + d.bottom};
  }
  *source = RECT{0, 0, imageSize.cx, imageSize.cy};
  // A source reaching past the image is cut to it while dest stays, so what remains is stretched
  // over the whole destination.
  if (description.hasSource) {
    const Edges& s = description.source;
    *source = RECT{std::max(0L, s.left), std::max(0L, s.top), std::min(imageSize.cx, s.right),
                   std::min(imageSize.cy, s.bottom)};
  }
  return !IsEmpty(*dest) && !IsEmpty(*source);
}

std::vector<ImagePiece> NineSlice(const RECT& dest, const RECT& source, const RECT& corner) {
  long sl = corner.left, sr = corner.right, st = corner.top, sb = corner.bottom;
  FitMargins(source.right - source.left, &sl, &sr);
  FitMargins(source.bottom - source.top, &st, &sb);
  // Starting from the fitted source margins keeps corners unscaled unless the destination is too
  // small for them.
  long dl = sl, dr = sr, dt = st, db = sb;
  FitMargins(dest.right - dest.left, &dl, &dr);
  FitMargins(dest.bottom - dest.top, &dt, &db);

  const long sx[4] = {source.left, source.left + sl, source.right - sr, source.right};
  const long sy[4] = {source.top, source.top + st, source.bottom - sb, source.bottom};
  const long dx[4] = {dest.left, dest.left + dl, dest.right - dr, dest.right};
  const long dy[4] = {dest.top, dest.top + dt, dest.bottom - db, dest.bottom};

  std::vector<ImagePiece> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      ImagePiece p{RECT{dx[col], dy[row], dx[col + 1], dy[row + 1]},
                   RECT{sx[col], sy[row], sx[col + 1], sy[row + 1]}};
      // A margin of 0 makes two cuts coincide, which leaves an empty row or column.
      if (!IsEmpty(p.dest) && !IsEmpty(p.source)) pieces.push_back(p);
    }
  }
  return pieces;
}

}  // namespace kit
