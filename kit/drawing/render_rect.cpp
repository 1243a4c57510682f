#include "kit/drawing/render_rect.h"

namespace kit {

void FillColor(Gdiplus::Graphics& g, const RECT& box, uint32_t argb) {
  if ((argb >> 24) == 0 || box.right <= box.left || box.bottom <= box.top) return;
  Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
  g.FillRectangle(&brush, static_cast<INT>(box.left), static_cast<INT>(box.top),
                  static_cast<INT>(box.right - box.left), static_cast<INT>(box.bottom - box.top));
}

void DrawBorder(Gdiplus::Graphics& g, const RECT& box, const RECT& widths, uint32_t argb) {
  FillColor(g, RECT{box.left, box.top, box.right, box.top + widths.top}, argb);
  FillColor(g, RECT{box.left, box.bottom - widths.bottom, box.right, box.bottom}, argb);
  FillColor(g, RECT{box.left, box.top + widths.top, box.left + widths.left, box.bottom - widths.bottom},
            argb);
  FillColor(g,
            RECT{box.right - widths.right, box.top + widths.top, box.right, box.bottom - widths.bottom},
            argb);
}

}  // namespace kit
