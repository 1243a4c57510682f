#pragma once
#include <cstdint>

namespace kit {

// The system colours a high-contrast theme sets, as opaque ARGB: what the
// kit draws in place of the skin's colours and pictures while such a theme
// is on.
struct SystemPalette {
  uint32_t window = 0;         // COLOR_WINDOW: backgrounds
  uint32_t windowText = 0;     // COLOR_WINDOWTEXT: texts, borders, glyphs
  uint32_t hotLight = 0;       // COLOR_HOTLIGHT: links
  uint32_t highlight = 0;      // COLOR_HIGHLIGHT: focus mark, progress, a button under the pointer
  uint32_t highlightText = 0;  // COLOR_HIGHLIGHTTEXT: text on the highlight
  uint32_t buttonFace = 0;     // COLOR_BTNFACE
  uint32_t buttonText = 0;     // COLOR_BTNTEXT
  uint32_t grayText = 0;       // COLOR_GRAYTEXT: what is disabled
};

// In high contrast a button, field or bar has an edge this wide (layout pixels).
constexpr long kHighContrastEdge = 1;

// The system's colours now.
SystemPalette ReadSystemPalette();
// Whether the system's high-contrast theme is on (SPI_GETHIGHCONTRAST).
bool SystemHighContrastOn();

}  // namespace kit
