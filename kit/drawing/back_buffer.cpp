#include "kit/drawing/back_buffer.h"

namespace kit {

bool BackBuffer::Ensure(HDC reference, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (dc_ && bitmap_ && width == width_ && height == height_) return true;
  if (!dc_) {
    dc_ = std::make_unique<win::MemoryDc>(reference);
    if (!*dc_) {
      dc_.reset();
      return false;
    }
  }
  selection_.reset();
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_) return false;
  selection_ = std::make_unique<win::SelectObjectScope>(dc_->get(), bitmap_.get());
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace kit
