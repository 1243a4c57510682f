/*
 * Breaks styled runs into lines and places each piece at a pixel position. LineBuilder collects
 * the lines first, since the height of the whole block must be known before the first one can be
 * aligned vertically. A second pass then goes down the lines and across their pieces to emit
 * fragments. Widths come from the caller's measuring function, and the width of the spaces ending
 * each line is tracked apart so that alignment can leave it out.
 */
#include "kit/layout/text_layout.h"

#include <algorithm>

#include "kit/layout/wide_coordinates.h"

namespace kit {
namespace {

using Coord = WideCoord;

struct Piece {
  size_t run;
  std::wstring text;
  Coord width;
};

struct Line {
  std::vector<Piece> pieces;
  Coord width = 0;
  Coord height = 0;
  Coord trailingSpaces = 0;  // width of the spaces that end the line so far
};

// Counts only L' ', the same character Words splits at; tabs and other blanks belong to the word.
size_t TrailingSpaceCount(const std::wstring& text) {
  size_t n = 0;
  while (n < text.size() && text[text.size() - 1 - n] == L' ') ++n;
  return n;
}

// There is always at least one line, and text goes to the last. The runs and the measuring
// function are held by reference and must outlive the builder.
class LineBuilder {
 public:
  LineBuilder(const std::vector<TextRun>& runs, Coord boxWidth, const MeasureText& measure)
      : runs_(runs), boxWidth_(boxWidth), measure_(measure) {
    lines_.emplace_back();
  }

  void Break(const TextStyle& style) {
    Line& line = lines_.back();
    // A line without text takes the height of a space in the break's style, so two breaks in a row
    // leave a visible blank line.
    if (line.height == 0) line.height = measure_(L" ", style).height;
    lines_.emplace_back();
  }

  void Add(size_t run, const std::wstring& text) {
    TextExtent e = measure_(text, runs_[run].style);
    Line& line = lines_.back();
    // Text of the same run on the same line joins the last piece, so wrapped words are drawn as
    // one fragment rather than one each.
    if (!line.pieces.empty() && line.pieces.back().run == run) {
      line.pieces.back().text += text;
      line.pieces.back().width += e.width;
    } else {
      line.pieces.push_back(Piece{run, text, e.width});
    }
    line.width += e.width;
    line.height = std::max<Coord>(line.height, e.height);
    const size_t spaces = TrailingSpaceCount(text);
    // Text of spaces alone lengthens the ending spaces; anything else starts them afresh. With
    // spaces 4 wide, "ab " gives 4 and a following "  " makes it 12.
    if (spaces == text.size()) {
      line.trailingSpaces += e.width;
    } else {
      line.trailingSpaces = spaces > 0 ? measure_(text.substr(text.size() - spaces), runs_[run].style).width : 0;
    }
  }

  // Adds a word with its following spaces, wrapping at the box width. The
  // spaces after a word never make it move to the next line.
  void AddWrapped(size_t run, const std::wstring& word) {
    const std::wstring bare = word.substr(0, word.size() - TrailingSpaceCount(word));
    Coord width = bare.empty() ? 0 : measure_(bare, runs_[run].style).width;
    // An empty line is never left behind, so a word too long for the box starts on the current
    // line if that is still empty.
    if (lines_.back().width > 0 && !bare.empty() && lines_.back().width + width > boxWidth_) {
      lines_.emplace_back();
    }
    // A single character cannot be split, and a word of spaces alone has to go through here too:
    // the loop below would drop it.
    if (width <= boxWidth_ || bare.size() <= 1) {
      Add(run, word);
      return;
    }
    // Longer than a whole line: as many characters per line as fit, at least
    // one; the spaces stay with the last piece.
    size_t start = 0;
    while (start < bare.size()) {
      // Starting at 1 guarantees progress even in a box narrower than one character. With
      // characters 10 wide and a box of 30, "abcdefg" becomes "abc", "def" and "g".
      size_t count = 1;
      while (start + count < bare.size() &&
             lines_.back().width + Coord{measure_(bare.substr(start, count + 1), runs_[run].style).width} <=
                 boxWidth_) {
        ++count;
      }
      const bool last = start + count == bare.size();
      Add(run, last ? word.substr(start) : bare.substr(start, count));
      start += count;
      // No new line after the last piece, so the next word can continue beside it.
      if (!last) lines_.emplace_back();
    }
  }

  std::vector<Line>& lines() { return lines_; }

 private:
  const std::vector<TextRun>& runs_;
  Coord boxWidth_;
  const MeasureText& measure_;
  std::vector<Line> lines_;
};

// "word  " pieces: non-spaces followed by their spaces.
std::vector<std::wstring> Words(const std::wstring& text) {
  // Leading spaces form a word of their own: "  ab c" gives "  ", "ab " and "c". Joined together,
  // the words are the text again.
  std::vector<std::wstring> words;
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    while (i < text.size() && text[i] != L' ') ++i;
    while (i < text.size() && text[i] == L' ') ++i;
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::vector<TextFragment> LayoutText(const std::vector<TextRun>& runs, const Edges& box,
                                     const TextBoxOptions& options, const MeasureText& measure) {
  std::vector<TextFragment> out;
  if (runs.empty()) return out;
  const Coord boxWidth = Coord{box.right} - box.left;
  LineBuilder builder(runs, boxWidth, measure);
  for (size_t r = 0; r < runs.size(); ++r) {
    if (runs[r].lineBreak) {
      builder.Break(runs[r].style);
    } else if (!options.wrap) {
      builder.Add(r, runs[r].text);
    } else {
      for (const auto& word : Words(runs[r].text)) builder.AddWrapped(r, word);
    }
  }
  std::vector<Line>& lines = builder.lines();
  // A break at the very end opens a line that nothing fills; it is removed so it does not count as
  // a line. Only one goes, so a second break at the end still leaves a blank line.
  if (lines.size() > 1 && lines.back().pieces.empty()) lines.pop_back();

  Coord total = 0;
  for (const auto& line : lines) total += line.height;
  Coord y = box.top;
  // A block taller than the box sticks out on both sides: 30 in a box of 20 starts 5 above its
  // top.
  if (options.valign == VAlign::kCenter) y = box.top + (Coord{box.bottom} - box.top - total) / 2;
  if (options.valign == VAlign::kBottom) y = box.bottom - total;

  for (const auto& line : lines) {
    // Spaces at the end of a line take no part in its alignment.
    const Coord visible = line.width - line.trailingSpaces;
    Coord x = box.left;
    if (options.align == HAlign::kCenter) x = box.left + (boxWidth - visible) / 2;
    if (options.align == HAlign::kRight) x = box.right - visible;
    for (const auto& piece : line.pieces) {
      out.push_back(TextFragment{piece.run, piece.text, Saturated(x), Saturated(y)});
      x += piece.width;
    }
    y += line.height;
  }
  return out;
}

}  // namespace kit
