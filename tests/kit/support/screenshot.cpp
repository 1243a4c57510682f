#include "tests/kit/support/screenshot.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/drawing/gdiplus_runtime.h"
#include "kit/drawing/text_encoding.h"
#include "tests/support/temp_dir.h"
#include "win/gdi_object.h"
#include "win/memory_dc.h"
#include "win/select_object.h"
#include "win/window_dc.h"

Screenshot Screenshot::OfWindow(HWND window) {
  Screenshot shot;
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return shot;

  win::WindowDc screen(nullptr);
  win::MemoryDc memory(screen.get());
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  // A negative height stores the rows top-down, so row y of the bits is row y of the client area.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  win::BitmapHandle bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return shot;
  {
    win::SelectObjectScope select(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, w, h, screen.get(), origin.x, origin.y, SRCCOPY);
    // GDI may batch the blit; the flush completes it before memcpy reads the bits.
    GdiFlush();
  }
  shot.width_ = w;
  shot.height_ = h;
  shot.pixels_.resize(static_cast<size_t>(w) * h);
  std::memcpy(shot.pixels_.data(), bits, shot.pixels_.size() * 4);
  for (auto& p : shot.pixels_) p &= 0xFFFFFF;
  return shot;
}

uint32_t Screenshot::Pixel(int x, int y) const {
  // Stored pixels have a zero top byte, so this value is distinct from a real black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFF000000;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

bool Screenshot::SavePng(const std::string& path) const {
  if (pixels_.empty() || !kit::EnsureGdiplus()) return false;
  std::vector<uint32_t> opaque(pixels_);
  // The stored pixels have alpha 0 and would be saved as fully transparent.
  for (auto& p : opaque) p |= 0xFF000000;
  Gdiplus::Bitmap bitmap(width_, height_, width_ * 4, PixelFormat32bppARGB,
                         reinterpret_cast<BYTE*>(opaque.data()));
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      std::wstring wide = kit::WideFromAnsi(path);
      return bitmap.Save(wide.c_str(), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
  }
  return false;
}

std::string ScreenshotPath(const std::string& group, const std::string& name) {
  const char* binary = std::getenv("CORVANTA_BINARY_DIR");
  std::string folder = WindowsPathOf(std::string(binary ? binary : "/tmp") + "/screenshots");
  // CreateDirectoryA makes one level at a time, so the parent comes first. It fails if the folder
  // exists, which does no harm here.
  CreateDirectoryA(folder.c_str(), nullptr);
  folder += "\\" + group;
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\" + name + ".png";
}

// The top byte is left out. For example, 0x2C8FFF and 0x60ABFF differ by 52, 28 and 0, which gives
// 52.
int ColorDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return d;
}
