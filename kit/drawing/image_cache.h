#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <string>

namespace kit {

// Decodes PNG, JPEG or BMP bytes into a bitmap with its own premultiplied
// ARGB pixels; null when the bytes are no image.
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(const std::string& bytes);

// The image of that name in the process skin archive, decoded once; null
// when the archive has no such image. Reloaded after the archive changes.
Gdiplus::Bitmap* FindSkinImage(const std::string& file);

}  // namespace kit
