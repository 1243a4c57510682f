#include "kit/drawing/image_cache.h"

#include <shlwapi.h>

#include <cstring>
#include <map>

#include "kit/drawing/gdiplus_runtime.h"
#include "kit/drawing/skin_archive.h"
#include "kit/layout/image_description.h"
#include "win/com_ptr.h"

namespace kit {
namespace {

// Copies pixels so the result no longer needs the stream it came from.
std::unique_ptr<Gdiplus::Bitmap> CopyPixels(Gdiplus::Bitmap& source) {
  const INT w = static_cast<INT>(source.GetWidth());
  const INT h = static_cast<INT>(source.GetHeight());
  if (w <= 0 || h <= 0) return nullptr;
  auto copy = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppPARGB);
  if (copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::Rect all(0, 0, w, h);
  Gdiplus::BitmapData from = {}, to = {};
  if (source.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &from) !=
      Gdiplus::Ok) {
    return nullptr;
  }
  bool ok = copy->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &to) ==
            Gdiplus::Ok;
  if (ok) {
    for (INT y = 0; y < h; ++y) {
      std::memcpy(static_cast<BYTE*>(to.Scan0) + y * to.Stride,
                  static_cast<const BYTE*>(from.Scan0) + y * from.Stride, static_cast<size_t>(w) * 4);
    }
    copy->UnlockBits(&to);
  }
  source.UnlockBits(&from);
  return ok ? std::move(copy) : nullptr;
}

struct ImageCache {
  unsigned generation = 0;
  std::map<std::string, std::unique_ptr<Gdiplus::Bitmap>> images;  // null: not an image
};

ImageCache& Cache() {
  EnsureGdiplus();
  static ImageCache cache;
  return cache;
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const std::string& bytes) {
  if (bytes.empty() || !EnsureGdiplus()) return nullptr;
  win::ComPtr<IStream> stream;
  *stream.put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                    static_cast<UINT>(bytes.size()));
  if (!stream) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.get()));
  if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return CopyPixels(*decoded);
}

Gdiplus::Bitmap* FindSkinImage(const std::string& file) {
  ImageCache& cache = Cache();
  const SkinArchive& archive = ProcessSkinArchive();
  if (cache.generation != archive.generation()) {
    cache.images.clear();
    cache.generation = archive.generation();
  }
  auto it = cache.images.find(file);
  if (it != cache.images.end()) return it->second.get();
  std::string bytes;
  std::unique_ptr<Gdiplus::Bitmap> image;
  if (archive.Read(file, &bytes)) image = DecodeImage(bytes);
  return cache.images.emplace(file, std::move(image)).first->second.get();
}

SkinArt FindSkinArt(const std::string& file, const DpiScale& window) {
  const int32_t artScale = window.ArtScale();
  if (artScale > 1) {
    if (Gdiplus::Bitmap* image = FindSkinImage(ArtFileName(file, artScale))) {
      return SkinArt{image, DpiScale(kLayoutDpi * artScale)};
    }
  }
  return SkinArt{FindSkinImage(file), DpiScale()};
}

}  // namespace kit
