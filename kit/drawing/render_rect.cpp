#include "kit/drawing/render_rect.h"

namespace kit {

bool VisiblePart(Gdiplus::Graphics& g, const RECT& box, RECT* part) {
  *part = box;
  Gdiplus::Rect clip;
  if (g.GetClipBounds(&clip) != Gdiplus::Ok) return part->right > part->left && part->bottom > part->top;
  const RECT bounds{clip.X, clip.Y, clip.X + clip.Width, clip.Y + clip.Height};
  return IntersectRect(part, &box, &bounds) != FALSE;
}

void FillColor(Gdiplus::Graphics& g, const RECT& box, uint32_t argb) {
  RECT part;
  if ((argb >> 24) == 0 || !VisiblePart(g, box, &part)) return;
  Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
  g.FillRectangle(&brush, static_cast<INT>(part.left), static_cast<INT>(part.top),
                  static_cast<INT>(part.right - part.left), static_cast<INT>(part.bottom - part.top));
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

void FillFramed(Gdiplus::Graphics& g, const RECT& box, uint32_t face, long edge, uint32_t edgeArgb) {
  FillColor(g, box, face);
  DrawBorder(g, box, RECT{edge, edge, edge, edge}, edgeArgb);
}

}  // namespace kit
