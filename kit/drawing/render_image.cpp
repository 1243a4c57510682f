#include "kit/drawing/render_image.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "kit/drawing/edges_win.h"
#include "kit/drawing/image_cache.h"
#include "kit/layout/image_geometry.h"
#include "kit/drawing/pixel_scaling.h"
#include "kit/drawing/render_rect.h"
#include "kit/drawing/skin_archive.h"

namespace kit {
namespace {

long Portion(long from, long to, double fraction) {
  return from + static_cast<long>((to - from) * fraction + 0.5);
}

// Draws at the image's own size: exact in every GDI+ implementation.
void DrawUnscaled(Gdiplus::Graphics& g, Gdiplus::Bitmap& image, const RECT& dest, long sx, long sy) {
  RECT part;
  if (!VisiblePart(g, dest, &part)) return;
  g.DrawImage(&image, Gdiplus::Rect(part.left, part.top, part.right - part.left, part.bottom - part.top),
              sx + (part.left - dest.left), sy + (part.top - dest.top), part.right - part.left,
              part.bottom - part.top, Gdiplus::UnitPixel);
}

// A piece of an image resampled to a size, kept until the skin archive
// changes. Windows draw the same few pieces at the same sizes on every paint.
struct ScaledKey {
  const Gdiplus::Bitmap* image;
  RECT source;
  int width, height;
  bool smooth;
  bool operator<(const ScaledKey& o) const {
    return std::tie(image, source.left, source.top, source.right, source.bottom, width, height, smooth) <
           std::tie(o.image, o.source.left, o.source.top, o.source.right, o.source.bottom, o.width,
                    o.height, o.smooth);
  }
};

struct ScaledPiece {
  std::vector<uint32_t> pixels;
  std::unique_ptr<Gdiplus::Bitmap> bitmap;  // over pixels
};

// Sizes change while a window is resized; the cache starts over past this.
constexpr size_t kMaxScaledPieces = 64;

struct ScaledCache {
  unsigned generation = 0;
  std::map<ScaledKey, ScaledPiece> pieces;
};

ScaledCache& Scaled() {
  static ScaledCache cache;
  return cache;
}

Gdiplus::Bitmap* ScaledPieceOf(Gdiplus::Bitmap& image, const RECT& source, int dw, int dh, bool smooth) {
  ScaledCache& cache = Scaled();
  if (cache.generation != ProcessSkinArchive().generation()) {
    cache.pieces.clear();
    cache.generation = ProcessSkinArchive().generation();
  }
  ScaledKey key{&image, source, dw, dh, smooth};
  auto it = cache.pieces.find(key);
  if (it != cache.pieces.end()) return it->second.bitmap.get();
  if (cache.pieces.size() >= kMaxScaledPieces) cache.pieces.clear();

  Gdiplus::Rect all(0, 0, static_cast<INT>(image.GetWidth()), static_cast<INT>(image.GetHeight()));
  Gdiplus::BitmapData data = {};
  if (image.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    return nullptr;
  }
  ScaledPiece piece;
  piece.pixels = ScalePixels(static_cast<const uint32_t*>(data.Scan0), data.Stride / 4, source, dw, dh,
                             smooth);
  image.UnlockBits(&data);
  if (piece.pixels.empty()) return nullptr;
  piece.bitmap = std::make_unique<Gdiplus::Bitmap>(dw, dh, dw * 4, PixelFormat32bppPARGB,
                                                   reinterpret_cast<BYTE*>(piece.pixels.data()));
  return cache.pieces.emplace(key, std::move(piece)).first->second.bitmap.get();
}

// Scaled pieces are resampled here rather than by DrawImage, whose filters
// read beyond the piece and whose placement differs between implementations.
void DrawPiece(Gdiplus::Graphics& g, Gdiplus::Bitmap& image, const ImagePiece& p, bool smooth) {
  const int dw = p.dest.right - p.dest.left, dh = p.dest.bottom - p.dest.top;
  if (dw == p.source.right - p.source.left && dh == p.source.bottom - p.source.top) {
    DrawUnscaled(g, image, ToRect(p.dest), p.source.left, p.source.top);
    return;
  }
  if (Gdiplus::Bitmap* piece = ScaledPieceOf(image, ToRect(p.source), dw, dh, smooth)) {
    DrawUnscaled(g, *piece, ToRect(p.dest), 0, 0);
  }
}

// Images redrawn as shapes of one colour, kept until the skin archive
// changes (a window draws the same few glyphs in the same colours).
struct ShapeKey {
  const Gdiplus::Bitmap* image;
  uint32_t color;
  bool operator<(const ShapeKey& o) const { return std::tie(image, color) < std::tie(o.image, o.color); }
};

struct ShapeCache {
  unsigned generation = 0;
  std::map<ShapeKey, ScaledPiece> shapes;
};

Gdiplus::Bitmap* ShapeOf(Gdiplus::Bitmap& image, uint32_t color) {
  static ShapeCache cache;
  if (cache.generation != ProcessSkinArchive().generation()) {
    cache.shapes.clear();
    cache.generation = ProcessSkinArchive().generation();
  }
  ShapeKey key{&image, color};
  auto it = cache.shapes.find(key);
  if (it != cache.shapes.end()) return it->second.bitmap.get();
  const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
  Gdiplus::Rect all(0, 0, w, h);
  Gdiplus::BitmapData data = {};
  if (image.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    return nullptr;
  }
  ScaledPiece shape;
  shape.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = static_cast<const uint32_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * (data.Stride / 4);
    for (int x = 0; x < w; ++x) {
      const uint32_t a = row[x] >> 24;
      // Premultiplied: each channel of the colour scaled by the coverage.
      const uint32_t r = ((color >> 16) & 0xFF) * a / 255, gr = ((color >> 8) & 0xFF) * a / 255,
                     b = (color & 0xFF) * a / 255;
      shape.pixels[static_cast<size_t>(y) * w + x] = (a << 24) | (r << 16) | (gr << 8) | b;
    }
  }
  image.UnlockBits(&data);
  shape.bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, w * 4, PixelFormat32bppPARGB,
                                                   reinterpret_cast<BYTE*>(shape.pixels.data()));
  return cache.shapes.emplace(key, std::move(shape)).first->second.bitmap.get();
}

}  // namespace

bool DrawSkinImage(Gdiplus::Graphics& g, const RECT& box, const ImageDescription& description,
                   const DpiScale& scale, double fraction, const uint32_t* shapeColor) {
  const SkinArt art = FindSkinArt(description.file, scale);
  Gdiplus::Bitmap* image = art.image;
  if (image != nullptr && shapeColor != nullptr) image = ShapeOf(*image, *shapeColor);
  if (image == nullptr) return false;
  const Extent size{static_cast<int32_t>(image->GetWidth()), static_cast<int32_t>(image->GetHeight())};
  Edges dest, source;
  if (!PlaceImage(FromRect(box), description, size, scale, art.scale, &dest, &source)) return false;
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (fraction < 1.0) {
    dest.right = Portion(dest.left, dest.right, fraction);
    source.right = Portion(source.left, source.right, fraction);
    if (dest.right <= dest.left || source.right <= source.left) return false;
  }
  // Nine-slice edges are meant to repeat their pixels, so at the art's own
  // scale only an image without corners is filtered when it is stretched;
  // art drawn for another scale is filtered throughout.
  const Edges& c = description.corner;
  const bool sliced = c.left > 0 || c.top > 0 || c.right > 0 || c.bottom > 0;
  const bool smooth = !sliced || art.scale != scale;
  g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  for (const auto& piece : NineSlice(dest, source, art.scale.Rect(c), scale.Rect(c))) {
    DrawPiece(g, *image, piece, smooth);
  }
  return true;
}

}  // namespace kit
