#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The pixels the screen shows in a window's client area, as 0xRRGGBB.
class Screenshot {
 public:
  static Screenshot OfWindow(HWND window);

  int width() const { return width_; }
  int height() const { return height_; }
  // Client coordinates; 0xFF000000 outside the picture.
  uint32_t Pixel(int x, int y) const;
  // Writes a PNG; the folder must exist.
  bool SavePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Windows path of <build folder>/screenshots/<group>/<name>.png, with the
// folders made.
std::string ScreenshotPath(const std::string& group, const std::string& name);

// How far two 0xRRGGBB colours are apart (largest channel difference).
int ColorDistance(uint32_t a, uint32_t b);
