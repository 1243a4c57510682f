#include "kit/render_image.h"

#include <algorithm>

#include "kit/image_cache.h"
#include "kit/image_geometry.h"
#include "kit/pixel_scaling.h"

namespace kit {
namespace {

long Portion(long from, long to, double fraction) {
  return from + static_cast<long>((to - from) * fraction + 0.5);
}

// Draws at the image's own size: exact in every GDI+ implementation.
void DrawUnscaled(Gdiplus::Graphics& g, Gdiplus::Bitmap& image, const RECT& dest, long sx, long sy) {
  g.DrawImage(&image, Gdiplus::Rect(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top),
              sx, sy, dest.right - dest.left, dest.bottom - dest.top, Gdiplus::UnitPixel);
}

// Scaled pieces are resampled here rather than by DrawImage, whose filters
// read beyond the piece and whose placement differs between implementations.
void DrawPiece(Gdiplus::Graphics& g, Gdiplus::Bitmap& image, const ImagePiece& p, bool smooth) {
  const int dw = p.dest.right - p.dest.left, dh = p.dest.bottom - p.dest.top;
  if (dw == p.source.right - p.source.left && dh == p.source.bottom - p.source.top) {
    DrawUnscaled(g, image, p.dest, p.source.left, p.source.top);
    return;
  }
  Gdiplus::Rect all(0, 0, static_cast<INT>(image.GetWidth()), static_cast<INT>(image.GetHeight()));
  Gdiplus::BitmapData data = {};
  if (image.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) return;
  std::vector<uint32_t> scaled = ScalePixels(static_cast<const uint32_t*>(data.Scan0), data.Stride / 4,
                                             p.source, dw, dh, smooth);
  image.UnlockBits(&data);
  if (scaled.empty()) return;
  Gdiplus::Bitmap piece(dw, dh, dw * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(scaled.data()));
  DrawUnscaled(g, piece, p.dest, 0, 0);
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
  // Nine-slice edges are meant to repeat their pixels, so only an image
  // without corners is filtered when it is stretched.
  const RECT& c = description.corner;
  const bool sliced = c.left > 0 || c.top > 0 || c.right > 0 || c.bottom > 0;
  g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  for (const auto& piece : NineSlice(dest, source, c)) DrawPiece(g, *image, piece, !sliced);
  return true;
}

}  // namespace kit
