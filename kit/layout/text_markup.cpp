/*
 * Splits text with inline tags in braces into runs of one style each. The scanner gathers plain
 * characters until a tag is recognized, then closes them off in the style that held before it.
 * Bold, italic and underline are simple switches, while colours nest through a stack. Nothing is
 * rejected: braces that do not form a known tag stay in the text.
 */
#include "kit/layout/text_markup.h"

#include <cwctype>

namespace kit {
namespace {

void Append(std::vector<TextRun>* runs, const std::wstring& text, const TextStyle& style) {
  if (text.empty()) return;
  // Neighbours of equal style merge, so "a{b}{/b}b" is the single run "ab". A line break run is
  // never extended, as it must stay empty.
  if (!runs->empty() && !runs->back().lineBreak && runs->back().style == style) {
    runs->back().text += text;
    return;
  }
  runs->push_back(TextRun{text, style, false});
}

bool ParseColorTag(const std::wstring& tag, uint32_t* color) {
  // "c #AARRGGBB" or "c #RRGGBB"
  if (tag.size() < 4 || tag[0] != L'c' || tag[1] != L' ' || tag[2] != L'#') return false;
  std::wstring hex = tag.substr(3);
  if (hex.size() != 6 && hex.size() != 8) return false;
  uint32_t v = 0;
  for (wchar_t ch : hex) {
    if (!std::iswxdigit(ch)) return false;
    v = v * 16 + static_cast<uint32_t>(std::iswdigit(ch) ? ch - L'0' : (std::towlower(ch) - L'a' + 10));
  }
  // Six digits carry no alpha, so the colour is made opaque: 112233 becomes FF112233.
  if (hex.size() == 6) v |= 0xFF000000u;
  *color = v;
  return true;
}

// Applies a tag to the style; false when the tag is not markup.
bool ApplyTag(const std::wstring& tag, TextStyle* style, std::vector<TextRun>* runs,
              std::vector<TextStyle>* colors) {
  uint32_t color = 0;
  // Tags must match exactly, so {B} is text. The switches do not count nesting: one {/b} ends bold
  // however many {b} came before.
  if (tag == L"b") style->bold = true;
  else if (tag == L"/b") style->bold = false;
  else if (tag == L"i") style->italic = true;
  else if (tag == L"/i") style->italic = false;
  else if (tag == L"u") style->underline = true;
  else if (tag == L"/u") style->underline = false;
  else if (tag == L"n") runs->push_back(TextRun{std::wstring(), *style, true});
  else if (ParseColorTag(tag, &color)) {
    // The whole style is saved, but {/c} takes back only its colour, so bold switched on inside a
    // coloured stretch outlasts it.
    colors->push_back(*style);
    style->hasColor = true;
    style->color = color;
  } else if (tag == L"/c") {
    if (!colors->empty()) {
      style->hasColor = colors->back().hasColor;
      style->color = colors->back().color;
      colors->pop_back();
    } else {
      // A {/c} with no open colour is still consumed as markup and leaves the text without a
      // colour.
      style->hasColor = false;
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::vector<TextRun> ParseMarkup(const std::wstring& text) {
  std::vector<TextRun> runs;
  std::vector<TextStyle> colors;
  TextStyle style;
  std::wstring pending;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == L'{') {
      size_t close = text.find(L'}', i + 1);
      if (close != std::wstring::npos) {
        std::wstring tag = text.substr(i + 1, close - i - 1);
        // ApplyTag changes style at once, but the pending text was written before the tag and
        // needs the old one.
        TextStyle before = style;
        // Breaks are collected aside so the pending text can go into runs ahead of them.
        std::vector<TextRun> breaks;
        if (ApplyTag(tag, &style, &breaks, &colors)) {
          Append(&runs, pending, before);
          pending.clear();
          for (auto& b : breaks) runs.push_back(b);
          i = close + 1;
          continue;
        }
      }
    }
    // Only the brace itself is taken as text and scanning resumes right after it, so in "{x{b}"
    // the {b} still works.
    pending += text[i++];
  }
  Append(&runs, pending, style);
  return runs;
}

std::vector<TextRun> PlainRuns(const std::wstring& text) {
  std::vector<TextRun> runs;
  // Empty text gives no runs rather than one empty run, as ParseMarkup does.
  if (!text.empty()) runs.push_back(TextRun{text, TextStyle(), false});
  return runs;
}

}  // namespace kit
