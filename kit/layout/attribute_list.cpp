/*
 * Scans the text once with a single index, taking a name, an equals sign and a quoted value per
 * turn. Values are copied as they stand, without escapes, and a repeated name gives a second pair.
 */
#include "kit/layout/attribute_list.h"

#include <cctype>

namespace kit {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ParseAttributeList(const std::string& text, AttributeList* out) {
  out->clear();
  size_t i = 0;
  const size_t n = text.size();
  while (true) {
    while (i < n && IsSpace(text[i])) ++i;
    // The only successful exit: blank text gives true and an empty list.
    if (i == n) return true;
    size_t nameStart = i;
    while (i < n && text[i] != '=' && !IsSpace(text[i])) ++i;
    std::string name = text.substr(nameStart, i - nameStart);
    while (i < n && IsSpace(text[i])) ++i;
    if (name.empty() || i == n || text[i] != '=') return false;
    ++i;
    while (i < n && IsSpace(text[i])) ++i;
    if (i == n || (text[i] != '"' && text[i] != '\'')) return false;
    char quote = text[i++];
    size_t valueStart = i;
    while (i < n && text[i] != quote) ++i;
    if (i == n) return false;
    out->emplace_back(name, text.substr(valueStart, i - valueStart));
    // No space is required before the next name.
    ++i;
  }
}

}  // namespace kit
