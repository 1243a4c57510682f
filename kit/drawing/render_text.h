#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/drawing/font_table.h"
#include "kit/layout/text_layout.h"

namespace kit {

struct TextFormat {
  FontSpec font;
  uint32_t color = 0xFF000000;
  TextBoxOptions box;
  bool markup = false;  // showhtml: interpret the inline markup
};

// Text measured and placed in a box, ready to draw again and again.
struct TextBlock {
  struct Piece {
    std::wstring text;
    Gdiplus::Font* font;  // process-wide, never freed
    bool hasColor;        // markup gave the piece its own colour
    uint32_t color;
    Gdiplus::PointF at;
  };
  std::vector<Piece> pieces;
};

// Measures and places text inside box in the format (the colour is left to
// the drawing).
TextBlock LayOutTextBox(Gdiplus::Graphics& g, const RECT& box, const std::wstring& text,
                        const TextFormat& format);

// Draws a placed text; pieces without a colour of their own take `color`,
// and so does every piece with `onlyColor` (high contrast). What leaves the
// box is not clipped here (the caller's clip applies).
void DrawTextBlock(Gdiplus::Graphics& g, const TextBlock& block, uint32_t color, bool onlyColor = false);

}  // namespace kit
