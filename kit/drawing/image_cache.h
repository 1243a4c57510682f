#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "kit/layout/dpi_scale.h"

namespace kit {

// Decodes PNG, JPEG or BMP bytes into a bitmap with its own premultiplied
// ARGB pixels; null when the bytes are no image.
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const std::string& bytes);

// The image of that name in the process skin archive, decoded once; null
// when the archive has no such image. Reloaded after the archive changes.
Gdiplus::Bitmap* FindSkinImage(const std::string& file);

// An image of the skin and the scale it was drawn at.
struct SkinArt {
  Gdiplus::Bitmap* image = nullptr;  // null: the archive has no such image
  DpiScale scale;                    // 192 DPI: twice the layout's pixels
};

// The drawing of `file` that suits a window at `window` best: the
// double-resolution art ("<stem>@2x<ext>") where the scale is nearer to it
// and the archive has it, else the file itself.
SkinArt FindSkinArt(const std::string& file, const DpiScale& window);

}  // namespace kit
