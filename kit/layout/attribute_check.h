#pragma once
#include <string>

namespace kit {

// Whether the value of a layout attribute has the form its name asks for:
// a number, a list of up to four numbers, a colour, a boolean or an image.
// Names it does not know (a control's own) are taken as well formed.
bool IsWellFormedAttribute(const std::string& name, const std::string& value);

}  // namespace kit
