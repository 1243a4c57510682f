#include "kit/window/window_frame_areas.h"

namespace kit {

RECT CaptionRect(const RECT& caption, SIZE client) {
  RECT r{caption.left, caption.top, client.cx - caption.right, caption.bottom};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}

LRESULT SizeBoxHit(const RECT& sizebox, SIZE client, POINT pt) {
  if (pt.x < 0 || pt.y < 0 || pt.x >= client.cx || pt.y >= client.cy) return HTNOWHERE;
  bool left = pt.x < sizebox.left;
  bool right = pt.x >= client.cx - sizebox.right;
  bool top = pt.y < sizebox.top;
  bool bottom = pt.y >= client.cy - sizebox.bottom;
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return HTNOWHERE;
}

}  // namespace kit
