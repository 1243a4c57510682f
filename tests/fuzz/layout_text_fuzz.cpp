// What a skin's layouts give the kit as text: attribute lists, attribute
// values (numbers, rectangles, colours), image descriptions and the markup
// of labels, on arbitrary input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/layout/attribute_list.h"
#include "kit/layout/attribute_values.h"
#include "kit/layout/image_description.h"
#include "kit/layout/text_markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kit::AttributeList attributes;
  kit::ParseAttributeList(text, &attributes);
  for (const auto& pair : attributes) {
    if (pair.first.size() + pair.second.size() > size) __builtin_trap();
  }
  kit::ParseRect(text);
  kit::ParseEdges(text);
  kit::ParseSize(text);
  kit::ParseBool(text);
  int number = 0;
  kit::ParseInt(text, &number);
  uint32_t colour = 0;
  if (kit::ParseColor(text, &colour) && text.size() < 7) __builtin_trap();
  kit::ImageDescription image;
  if (kit::ParseImageDescription(text, &image) && image.file.empty()) __builtin_trap();
  std::wstring wide;
  for (size_t i = 0; i + 1 < size; i += 2) wide += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  kit::ParseMarkup(wide);
  kit::PlainRuns(wide);
  return 0;
}
