#pragma once
#include <windows.h>

namespace kit {

// The caption (drag) rectangle of a window whose client area is `client`:
// left and right are measured in from the sides, top and bottom down from
// the top edge. All zero gives an empty rectangle.
RECT CaptionRect(const RECT& caption, SIZE client);

// The sizing-border hit code (HTLEFT, HTTOPRIGHT, ...) of a point, for a
// border `sizebox` wide on each side; HTNOWHERE off the border.
LRESULT SizeBoxHit(const RECT& sizebox, SIZE client, POINT pt);

}  // namespace kit
