/*
 * Judges whether an attribute's value is spelled as its name requires, without keeping what was
 * parsed. The name is looked up in a table and then by its ending; the form found selects the
 * check. Numbers, colours and images go through the layout's own parsers, while lists and booleans
 * have stricter checks here.
 */
#include "kit/layout/attribute_check.h"

#include <cctype>
#include <cstring>

#include "kit/layout/attribute_values.h"
#include "kit/layout/image_description.h"

namespace kit {
namespace {

// kAny stands for names without a known form and accepts every value.
enum class ValueForm { kAny, kInt, kNumberList, kColor, kBool, kImage };

struct NamedForm {
  const char* name;
  ValueForm form;
};

// Every attribute of the kit's controls whose value has a fixed form.
constexpr NamedForm kForms[] = {
    {"width", ValueForm::kInt},          {"height", ValueForm::kInt},
    {"font", ValueForm::kInt},           {"sepheight", ValueForm::kInt},
    {"min", ValueForm::kInt},            {"max", ValueForm::kInt},
    {"value", ValueForm::kInt},          {"selectedid", ValueForm::kInt},
    {"id", ValueForm::kInt},             {"size", ValueForm::kNumberList},
    {"pos", ValueForm::kNumberList},     {"padding", ValueForm::kNumberList},
    {"inset", ValueForm::kNumberList},   {"textpadding", ValueForm::kNumberList},
    {"bordersize", ValueForm::kNumberList}, {"caption", ValueForm::kNumberList},
    {"sizebox", ValueForm::kNumberList}, {"bkcolor", ValueForm::kColor},
    {"bordercolor", ValueForm::kColor},  {"textcolor", ValueForm::kColor},
    {"disabledtextcolor", ValueForm::kColor}, {"hottextcolor", ValueForm::kColor},
    {"pushedtextcolor", ValueForm::kColor}, {"visible", ValueForm::kBool},
    {"enabled", ValueForm::kBool},       {"float", ValueForm::kBool},
    {"mouse", ValueForm::kBool},         {"showhtml", ValueForm::kBool},
    {"vscrollbar", ValueForm::kBool},    {"multiline", ValueForm::kBool},
    {"autohscroll", ValueForm::kBool},   {"wantreturn", ValueForm::kBool},
    {"wantctrlreturn", ValueForm::kBool}, {"showbutton1", ValueForm::kBool},
    {"showbutton2", ValueForm::kBool},   {"bold", ValueForm::kBool},
    {"italic", ValueForm::kBool},        {"underline", ValueForm::kBool},
    {"default", ValueForm::kBool},       {"shared", ValueForm::kBool},
    {"hcmask", ValueForm::kBool},
    {"bkimage", ValueForm::kImage},      {"foreimage", ValueForm::kImage},
};

// The size test comes first because s.size() - n would wrap around for a name shorter than the
// tail.
bool EndsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The comparison is exact, so "Width" is not found in the table and passes with any value.
ValueForm FormOf(const std::string& name) {
  for (const auto& f : kForms) {
    if (name == f.name) return f.form;
  }
  if (EndsWith(name, "image")) return ValueForm::kImage;  // normalimage, button1hotimage, ...
  return ValueForm::kAny;
}

// Comma-separated integers, one to four of them.
bool IsNumberList(const std::string& value) {
  // ParseInt refuses blank text, so an empty value, "1,,2" and "1,2," all fail here, though
  // ParseRect would read the gaps as 0. Spaces around a number are fine: "1, 2" passes.
  size_t start = 0;
  int fields = 0;
  while (true) {
    size_t comma = value.find(',', start);
    int number = 0;
    if (!ParseInt(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
                  &number)) {
      return false;
    }
    ++fields;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Fields are counted to the end of the text, so a fifth number is refused rather than ignored.
  return fields <= 4;
}

// ParseBool reads unknown words as false; here "yes" is refused.
bool IsBool(const std::string& value) {
  std::string t;
  for (char c : value) {
    if (!std::isspace(static_cast<unsigned char>(c))) t += static_cast<char>(std::tolower(c));
  }
  return t == "true" || t == "false" || t == "1" || t == "0";
}

}  // namespace

bool IsWellFormedAttribute(const std::string& name, const std::string& value) {
  // The parsers need somewhere to write; only their success counts, and the results are dropped.
  int number = 0;
  uint32_t color = 0;
  ImageDescription image;
  switch (FormOf(name)) {
    case ValueForm::kInt:
      // A number beyond int's range still passes, since ParseInt brings it to the nearest limit
      // instead of failing.
      return ParseInt(value, &number);
    case ValueForm::kNumberList:
      return IsNumberList(value);
    case ValueForm::kColor:
      return ParseColor(value, &color);
    case ValueForm::kBool:
      return IsBool(value);
    case ValueForm::kImage:
      // An empty value is allowed for an image, although ParseImageDescription on its own refuses
      // it.
      return value.empty() || ParseImageDescription(value, &image);
    case ValueForm::kAny:
      break;
  }
  return true;
}

}  // namespace kit
