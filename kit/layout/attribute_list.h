#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kit {

using AttributeList = std::vector<std::pair<std::string, std::string>>;

// Parses `name="value" other='value'` (either quote; the other quote may
// appear inside a value). Returns false at the first malformed pair; the
// pairs before it are kept in `out`.
bool ParseAttributeList(const std::string& text, AttributeList* out);

}  // namespace kit
