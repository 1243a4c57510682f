#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hasColor = false;
  uint32_t color = 0;  // ARGB, when hasColor

  bool operator==(const TextStyle& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline &&
           hasColor == o.hasColor && (!hasColor || color == o.color);
  }
};

// A piece of text in one style, or a forced line break (empty text).
struct TextRun {
  std::wstring text;
  TextStyle style;
  bool lineBreak = false;
};

// The inline markup of texts shown with showhtml: {b}..{/b}, {i}..{/i},
// {u}..{/u}, {c #AARRGGBB}..{/c} and {n} (line break). Anything else in
// braces is ordinary text.
std::vector<TextRun> ParseMarkup(const std::wstring& text);

// The whole text as one run, with no markup.
std::vector<TextRun> PlainRuns(const std::wstring& text);

}  // namespace kit
