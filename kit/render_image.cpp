#include "kit/render_image.h"

#include <algorithm>

#include "kit/image_cache.h"
#include "kit/image_geometry.h"

namespace kit {
namespace {

long Portion(long from, long to, double fraction) {
  return from + static_cast<long>((to - from) * fraction + 0.5);
}

void DrawPiece(Gdiplus::Graphics& g, Gdiplus::Bitmap& image, const ImagePiece& p,
               Gdiplus::ImageAttributes& attributes) {
  const INT dw = p.dest.right - p.dest.left, dh = p.dest.bottom - p.dest.top;
  const INT sw = p.source.right - p.source.left, sh = p.source.bottom - p.source.top;
  // One to one copies stay sharp; stretched parts are filtered.
  g.SetInterpolationMode(dw == sw && dh == sh ? Gdiplus::InterpolationModeNearestNeighbor
                                              : Gdiplus::InterpolationModeHighQualityBilinear);
  g.DrawImage(&image, Gdiplus::Rect(p.dest.left, p.dest.top, dw, dh), p.source.left, p.source.top,
              sw, sh, Gdiplus::UnitPixel, &attributes);
}

}  // namespace

bool DrawSkinImage(Gdiplus::Graphics& g, const RECT& box, const ImageDescription& description,
                   double fraction) {
  Gdiplus::Bitmap* image = FindSkinImage(description.file);
  if (image == nullptr) return false;
  SIZE size{static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
  RECT dest, source;
  if (!PlaceImage(box, description, size, &dest, &source)) return false;
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (fraction < 1.0) {
    dest.right = Portion(dest.left, dest.right, fraction);
    source.right = Portion(source.left, source.right, fraction);
    if (dest.right <= dest.left || source.right <= source.left) return false;
  }
  // Clamped edges keep stretched pieces from bleeding in neighbouring pixels.
  Gdiplus::ImageAttributes attributes;
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  for (const auto& piece : NineSlice(dest, source, description.corner)) {
    DrawPiece(g, *image, piece, attributes);
  }
  return true;
}

}  // namespace kit
