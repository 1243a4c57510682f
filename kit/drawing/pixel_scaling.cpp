#include "kit/drawing/pixel_scaling.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// Where destination pixel i (of n) samples a source span [from, from + length).
double SampleAt(int i, int n, long from, long length) {
  return from + (i + 0.5) * static_cast<double>(length) / n - 0.5;
}

uint32_t Blend(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

}  // namespace

std::vector<uint32_t> ScalePixels(const uint32_t* pixels, int stride, const RECT& source, int width,
                                  int height, bool smooth) {
  std::vector<uint32_t> out;
  const long sw = source.right - source.left, sh = source.bottom - source.top;
  if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return out;
  out.resize(static_cast<size_t>(width) * height);
  auto at = [&](long x, long y) { return pixels[static_cast<size_t>(y) * stride + x]; };
  for (int y = 0; y < height; ++y) {
    double fy = std::clamp(SampleAt(y, height, source.top, sh), double(source.top), double(source.bottom - 1));
    for (int x = 0; x < width; ++x) {
      double fx =
          std::clamp(SampleAt(x, width, source.left, sw), double(source.left), double(source.right - 1));
      uint32_t& p = out[static_cast<size_t>(y) * width + x];
      if (!smooth) {
        long nx = std::min(source.right - 1, source.left + static_cast<long>((x + 0.5) * sw / width));
        long ny = std::min(source.bottom - 1, source.top + static_cast<long>((y + 0.5) * sh / height));
        p = at(nx, ny);
        continue;
      }
      long x0 = static_cast<long>(std::floor(fx)), y0 = static_cast<long>(std::floor(fy));
      long x1 = std::min(x0 + 1, source.right - 1), y1 = std::min(y0 + 1, source.bottom - 1);
      double tx = fx - x0, ty = fy - y0;
      p = Blend(Blend(at(x0, y0), at(x1, y0), tx), Blend(at(x0, y1), at(x1, y1), tx), ty);
    }
  }
  return out;
}

}  // namespace kit
