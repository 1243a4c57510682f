#pragma once
#include <map>
#include <optional>
#include <string>

namespace kit {

struct FontSpec {
  std::wstring face;
  int size = 12;  // em height in pixels
  bool bold = false;
  bool underline = false;
  bool italic = false;

  bool operator==(const FontSpec& o) const {
    return face == o.face && size == o.size && bold == o.bold && underline == o.underline &&
           italic == o.italic;
  }
};

// Fonts by id, plus the default font. A later declaration of an id replaces
// the earlier one; a declaration marked default also becomes the default.
class FontTable {
 public:
  void Declare(int id, const FontSpec& font, bool isDefault);
  const FontSpec* Find(int id) const;
  const FontSpec* Default() const;
  void Clear();

 private:
  std::map<int, FontSpec> fonts_;
  std::optional<FontSpec> default_;
};

// The font a text with font id `id` is drawn in (id < 0: no font given).
// A window's own declarations come first, then the process-wide shared ones;
// an unknown id falls back to the default font, the window's own before the
// shared one, and to `fallback` when neither table has a default.
const FontSpec& ResolveFont(const FontTable& own, const FontTable& shared, int id,
                            const FontSpec& fallback);

// The process-wide table of fonts declared shared.
FontTable& SharedFontTable();

}  // namespace kit
