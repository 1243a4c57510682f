/*
 * Computes where an image is drawn and how it is cut into nine pieces. PlaceImage scales the
 * description's rectangles, dest by the window's scale and source by the art's; NineSlice expects
 * corners already in the pixels of the side they belong to. Sums are made in WideCoord and return
 * to Edges through SaturatedEdges.
 */
#include "kit/layout/image_geometry.h"

#include <algorithm>

#include "kit/layout/wide_coordinates.h"

namespace kit {
namespace {

using Coord = WideCoord;

bool IsEmpty(const Edges& r) { return r.right <= r.left || r.bottom <= r.top; }

// Margins a and b fitted into `length`, keeping their proportion.
void FitMargins(Coord length, Coord* a, Coord* b) {
  *a = std::max<Coord>(0, *a);
  *b = std::max<Coord>(0, *b);
  if (*a + *b <= length) return;
  if (length <= 0) {
    *a = *b = 0;
    return;
  }
  // Margins 10 and 5 in a length of 10 become 10 * 10 / 15 = 6 and 10 - 6 = 4, so rounding leaves
  // no gap between them.
  Coord sum = *a + *b;
  *a = *a * length / sum;
  *b = length - *a;
}

// A destination margin `dest` whose source margin went from `asked` to
// `fitted`: shrunk in the same proportion. Equal margins stay equal.
Coord FittedLike(Coord dest, Coord asked, Coord fitted) {
  // A side without a source margin gets none at the destination either; this also keeps asked from
  // being a zero divisor below.
  if (dest <= 0 || asked <= 0) return 0;
  if (fitted == asked) return dest;
  if (dest == asked) return fitted;
  // A source margin of 20 fitted to 15 takes a destination margin of 40 to 40 * 15 / 20 = 30.
  return dest * fitted / asked;
}

}  // namespace

bool PlaceImage(const Edges& box, const ImageDescription& description, Extent imageSize,
                const DpiScale& window, const DpiScale& art, Edges* dest, Edges* source) {
  *dest = box;
  if (description.hasDest) {
    // All four values are offsets from the box's top left corner. At 144 DPI a dest from 10 to 50
    // in a box starting at 100 runs from 115 to 175.
    const Edges d = window.Rect(description.dest);
    *dest = SaturatedEdges(Coord{box.left} + d.left, Coord{box.top} + d.top, Coord{box.left} + d.right,
                           Coord{box.top} + d.bottom);
  }
  *source = Edges{0, 0, imageSize.cx, imageSize.cy};
  if (description.hasSource) {
    // Scaling comes before the clamp, as imageSize is in the pixels of the scaled art: with art at
    // 192 DPI, a source from 0 to 50 takes pixels 0 to 100.
    const Edges s = art.Rect(description.source);
    *source = Edges{std::max(0, s.left), std::max(0, s.top), std::min(imageSize.cx, s.right),
                    std::min(imageSize.cy, s.bottom)};
  }
  return !IsEmpty(*dest) && !IsEmpty(*source);
}

std::vector<ImagePiece> NineSlice(const Edges& dest, const Edges& source, const Edges& sourceCorner,
                                  const Edges& destCorner) {
  Coord sl = sourceCorner.left, sr = sourceCorner.right, st = sourceCorner.top, sb = sourceCorner.bottom;
  FitMargins(Coord{source.right} - source.left, &sl, &sr);
  FitMargins(Coord{source.bottom} - source.top, &st, &sb);
  // A corner the source had to shrink shrinks alike at the destination.
  Coord dl = FittedLike(destCorner.left, sourceCorner.left, sl);
  Coord dr = FittedLike(destCorner.right, sourceCorner.right, sr);
  Coord dt = FittedLike(destCorner.top, sourceCorner.top, st);
  Coord db = FittedLike(destCorner.bottom, sourceCorner.bottom, sb);
  // A second fit is needed because the destination can be smaller than its corners even when the
  // source had room for them.
  FitMargins(Coord{dest.right} - dest.left, &dl, &dr);
  FitMargins(Coord{dest.bottom} - dest.top, &dt, &db);

  // Four cuts per axis bound three rows or columns. Source and destination cuts with the same
  // index belong together, so a piece uses the same row and col in both.
  const Coord sx[4] = {source.left, source.left + sl, source.right - sr, source.right};
  const Coord sy[4] = {source.top, source.top + st, source.bottom - sb, source.bottom};
  const Coord dx[4] = {dest.left, dest.left + dl, dest.right - dr, dest.right};
  const Coord dy[4] = {dest.top, dest.top + dt, dest.bottom - db, dest.bottom};

  std::vector<ImagePiece> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      ImagePiece p{SaturatedEdges(dx[col], dy[row], dx[col + 1], dy[row + 1]),
                   SaturatedEdges(sx[col], sy[row], sx[col + 1], sy[row + 1])};
      // With all margins 0 just the centre piece is left, the whole source stretched over dest.
      if (!IsEmpty(p.dest) && !IsEmpty(p.source)) pieces.push_back(p);
    }
  }
  return pieces;
}

}  // namespace kit
