/*
 * Asks Windows for the colours and the high-contrast flag at each call. Nothing is cached, so a
 * caller that keeps a palette has to read it again after a theme change.
 */
#include "kit/drawing/system_palette.h"

#include <windows.h>

namespace kit {
namespace {

uint32_t Argb(int index) {
  const COLORREF c = GetSysColor(index);
  // COLORREF has red in its low byte and ARGB has blue there, so the channels change places:
  // RGB(255, 128, 0) becomes 0xFFFF8000.
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) |
         (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace

SystemPalette ReadSystemPalette() {
  SystemPalette p;
  p.window = Argb(COLOR_WINDOW);
  p.windowText = Argb(COLOR_WINDOWTEXT);
  p.hotLight = Argb(COLOR_HOTLIGHT);
  p.highlight = Argb(COLOR_HIGHLIGHT);
  p.highlightText = Argb(COLOR_HIGHLIGHTTEXT);
  p.buttonFace = Argb(COLOR_BTNFACE);
  p.buttonText = Argb(COLOR_BTNTEXT);
  p.grayText = Argb(COLOR_GRAYTEXT);
  return p;
}

bool SystemHighContrastOn() {
  HIGHCONTRASTW hc = {};
  hc.cbSize = sizeof hc;
  // A failed query counts as high contrast being off.
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0)) return false;
  return (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace kit
