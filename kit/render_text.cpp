#include "kit/render_text.h"

#include <cmath>

#include "kit/font_cache.h"

namespace kit {
namespace {

// Markup can add bold, italic or underline but not take away what the base font already has.
FontSpec Styled(const FontSpec& base, const TextStyle& style) {
  FontSpec f = base;
  f.bold = f.bold || style.bold;
  f.italic = f.italic || style.italic;
  f.underline = f.underline || style.underline;
  return f;
}

// Typographic measuring and drawing agree on positions; trailing spaces count
// because runs are laid out one after another.
class TypographicFormat {
 public:
  TypographicFormat() : format_(Gdiplus::StringFormat::GenericTypographic()) {
    format_.SetFormatFlags(format_.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                           Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
  }
  const Gdiplus::StringFormat* get() const { return &format_; }

 private:
  Gdiplus::StringFormat format_;
};

}  // namespace

void DrawTextBox(Gdiplus::Graphics& g, const RECT& box, const std::wstring& text,
                 const TextFormat& format) {
  if (text.empty()) return;
  std::vector<TextRun> runs = format.markup ? ParseMarkup(text) : PlainRuns(text);
  TypographicFormat typographic;
  MeasureText measure = [&](const std::wstring& piece, const TextStyle& style) {
    Gdiplus::Font* font = FindGdiplusFont(Styled(format.font, style));
    Gdiplus::RectF bounds;
    g.MeasureString(piece.c_str(), static_cast<INT>(piece.size()), font, Gdiplus::PointF(0, 0),
                    typographic.get(), &bounds);
    return TextExtent{static_cast<long>(std::ceil(bounds.Width)),
                      static_cast<long>(std::ceil(font->GetHeight(&g)))};
  };
  for (const auto& fragment : LayoutText(runs, box, format.box, measure)) {
    const TextStyle& style = runs[fragment.run].style;
    Gdiplus::Font* font = FindGdiplusFont(Styled(format.font, style));
    Gdiplus::SolidBrush brush{Gdiplus::Color(style.hasColor ? style.color : format.color)};
    g.DrawString(fragment.text.c_str(), static_cast<INT>(fragment.text.size()), font,
                 Gdiplus::PointF(static_cast<Gdiplus::REAL>(fragment.x),
                                 static_cast<Gdiplus::REAL>(fragment.y)),
                 typographic.get(), &brush);
  }
}

}  // namespace kit
