#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace kit {

// Scales the `source` part of a premultiplied ARGB image (`stride` pixels
// per row) to width x height. Only pixels inside `source` are read, so no
// neighbouring part bleeds in. `smooth` filters (bilinear); otherwise each
// pixel is the nearest source pixel.
std::vector<uint32_t> ScalePixels(const uint32_t* pixels, int stride, const RECT& source, int width,
                                  int height, bool smooth);

}  // namespace kit
