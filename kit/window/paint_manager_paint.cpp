#include <objidl.h>
#include <gdiplus.h>

#include "kit/window/paint_manager.h"
#include "kit/drawing/render_rect.h"
#include "win/gdi_object.h"
#include "win/paint_dc.h"

namespace kit {

void CPaintManagerUI::ClipToUpdate(Gdiplus::Graphics& g, HRGN update, const RECT& dirty) {
  g.SetClip(Gdiplus::Rect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top));
  if (update != nullptr) {
    Gdiplus::Region region(update);
    g.SetClip(&region, Gdiplus::CombineModeIntersect);
  }
}

void CPaintManagerUI::OnPaint() {
  UpdateLayout();  // before BeginPaint, so what the layout invalidates is painted now
  // Separate changes (a bar and a picture) need not repaint what lies
  // between them; the region is read before BeginPaint validates it.
  win::GdiObject<HRGN> update(CreateRectRgn(0, 0, 0, 0));
  if (update && GetUpdateRgn(window_, update.get(), FALSE) != COMPLEXREGION) update.reset();
  win::PaintDc paint(window_);
  RECT client;
  GetClientRect(window_, &client);
  RECT dirty;
  if (!IntersectRect(&dirty, &paint.dirty(), &client)) return;
  if (!backBuffer_.Ensure(paint.get(), client.right, client.bottom)) return;
  {
    Gdiplus::Graphics g(backBuffer_.dc());
    ClipToUpdate(g, update.get(), dirty);
    const SystemPalette* hc = HighContrast();
    FillColor(g, dirty, hc ? hc->window : 0xFFFFFFFF);  // a window without controls stays blank
    if (root_) root_->DoPaint(g, dirty);
  }
  PaintFocusMark(backBuffer_.dc(), dirty);
  BitBlt(paint.get(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
         backBuffer_.dc(), dirty.left, dirty.top, SRCCOPY);
  // A focus event that waited for a page to show goes now that it has.
  if (focusEventPending_ || !pendingEvents_.empty()) ArmAccessibleEvents(0);
}

}  // namespace kit
