/*
 * Reads both forms of an image attribute and derives the file names of scaled art. An equals sign
 * anywhere selects the list form, so a file name containing one has to be given through the file
 * key.
 */
#include "kit/layout/image_description.h"

#include "kit/layout/attribute_list.h"
#include "kit/layout/attribute_values.h"

namespace kit {

bool ParseImageDescription(const std::string& text, ImageDescription* out) {
  *out = ImageDescription();
  if (text.find('=') == std::string::npos) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    out->file = text.substr(b, e - b + 1);
    return true;
  }
  AttributeList pairs;
  if (!ParseAttributeList(text, &pairs)) return false;
  // Unknown keys are passed over, and a repeated key takes its last value.
  for (const auto& [key, value] : pairs) {
    if (key == "file") {
      out->file = value;
    } else if (key == "dest") {
      out->hasDest = true;
      out->dest = ParseRect(value);
    } else if (key == "source") {
      out->hasSource = true;
      out->source = ParseRect(value);
    } else if (key == "corner") {
      out->corner = ParseRect(value);
    }
  }
  return !out->file.empty();
}

std::string ArtFileName(const std::string& file, int32_t artScale) {
  if (artScale <= 1) return file;
  const std::string suffix = "@" + std::to_string(artScale) + "x";
  // Only a dot after the last folder separator starts the extension.
  const size_t slash = file.find_last_of("/\\");
  const size_t dot = file.find_last_of('.');
  // Dots in a folder name or at the start of a name begin no extension: "a.b/bg" becomes
  // "a.b/bg@2x" and ".bg" becomes ".bg@2x". Without a slash, slash + 1 wraps to 0, which the dot
  // == 0 test covers already.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == 0 ||
      dot == slash + 1) {
    return file + suffix;
  }
  return file.substr(0, dot) + suffix + file.substr(dot);
}

}  // namespace kit
