#include "kit/drawing/font_table.h"

namespace kit {

void FontTable::Declare(int id, const FontSpec& font, bool isDefault) {
  fonts_[id] = font;
  if (isDefault) default_ = font;
}

const FontSpec* FontTable::Find(int id) const {
  auto it = fonts_.find(id);
  return it == fonts_.end() ? nullptr : &it->second;
}

const FontSpec* FontTable::Default() const { return default_ ? &*default_ : nullptr; }

void FontTable::Clear() {
  fonts_.clear();
  default_.reset();
}

const FontSpec& ResolveFont(const FontTable& own, const FontTable& shared, int id,
                            const FontSpec& fallback) {
  if (id >= 0) {
    if (const FontSpec* f = own.Find(id)) return *f;
    if (const FontSpec* f = shared.Find(id)) return *f;
  }
  if (const FontSpec* f = own.Default()) return *f;
  if (const FontSpec* f = shared.Default()) return *f;
  return fallback;
}

FontTable& SharedFontTable() {
  static FontTable table;
  return table;
}

}  // namespace kit
