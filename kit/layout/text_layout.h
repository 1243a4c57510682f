#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/layout/edges.h"
#include "kit/layout/text_markup.h"

namespace kit {

enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kCenter, kBottom };

struct TextBoxOptions {
  HAlign align = HAlign::kLeft;
  VAlign valign = VAlign::kCenter;
  bool wrap = false;  // break lines at spaces to fit the box width
};

struct TextExtent {
  int32_t width;
  int32_t height;  // line height of the run's font
};

// Width of a piece of text in a style, and that style's line height.
using MeasureText = std::function<TextExtent(const std::wstring& text, const TextStyle& style)>;

// One piece of text to draw at (x, y), its top-left corner.
struct TextFragment {
  size_t run;  // index into the runs
  std::wstring text;
  int32_t x;
  int32_t y;
};

// Places runs in `box`: lines broken at forced breaks and, with wrap, at
// spaces (a word wider than the box is broken between characters); lines
// aligned by `align`, the block by `valign`. Spaces that end a line count
// neither in wrapping nor in alignment. Text may overflow the box.
std::vector<TextFragment> LayoutText(const std::vector<TextRun>& runs, const Edges& box,
                                     const TextBoxOptions& options, const MeasureText& measure);

}  // namespace kit
