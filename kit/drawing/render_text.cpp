#include "kit/drawing/render_text.h"

#include <cmath>

#include "kit/drawing/edges_win.h"
#include "kit/drawing/font_cache.h"
#include "kit/drawing/gdiplus_runtime.h"

namespace kit {
namespace {

FontSpec Styled(const FontSpec& base, const TextStyle& style) {
  FontSpec f = base;
  f.bold = f.bold || style.bold;
  f.italic = f.italic || style.italic;
  f.underline = f.underline || style.underline;
  return f;
}

// Typographic measuring and drawing agree on positions; trailing spaces count
// because runs are laid out one after another. Made once, after GDI+ has
// started, so that it also goes before GDI+ shuts down.
const Gdiplus::StringFormat* TypographicFormat() {
  struct Format {
    Format() : format(Gdiplus::StringFormat::GenericTypographic()) {
      format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                            Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
    }
    Gdiplus::StringFormat format;
  };
  EnsureGdiplus();
  static Format format;
  return &format.format;
}

}  // namespace

TextBlock LayOutTextBox(Gdiplus::Graphics& g, const RECT& box, const std::wstring& text,
                        const TextFormat& format) {
  TextBlock block;
  if (text.empty()) return block;
  std::vector<TextRun> runs = format.markup ? ParseMarkup(text) : PlainRuns(text);
  const Gdiplus::StringFormat* typographic = TypographicFormat();
  MeasureText measure = [&](const std::wstring& piece, const TextStyle& style) {
    Gdiplus::Font* font = FindGdiplusFont(Styled(format.font, style));
    Gdiplus::RectF bounds;
    g.MeasureString(piece.c_str(), static_cast<INT>(piece.size()), font, Gdiplus::PointF(0, 0),
                    typographic, &bounds);
    return TextExtent{static_cast<int32_t>(std::ceil(bounds.Width)),
                      static_cast<int32_t>(std::ceil(font->GetHeight(&g)))};
  };
  for (auto& fragment : LayoutText(runs, FromRect(box), format.box, measure)) {
    const TextStyle& style = runs[fragment.run].style;
    block.pieces.push_back(TextBlock::Piece{
        std::move(fragment.text), FindGdiplusFont(Styled(format.font, style)), style.hasColor,
        style.color,
        Gdiplus::PointF(static_cast<Gdiplus::REAL>(fragment.x), static_cast<Gdiplus::REAL>(fragment.y))});
  }
  return block;
}

void DrawTextBlock(Gdiplus::Graphics& g, const TextBlock& block, uint32_t color, bool onlyColor) {
  const Gdiplus::StringFormat* typographic = TypographicFormat();
  Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
  for (const auto& piece : block.pieces) {
    brush.SetColor(Gdiplus::Color(piece.hasColor && !onlyColor ? piece.color : color));
    g.DrawString(piece.text.c_str(), static_cast<INT>(piece.text.size()), piece.font, piece.at,
                 typographic, &brush);
  }
}

}  // namespace kit
