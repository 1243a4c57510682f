/*
 * Keeps one unparsed attribute text per class name, matched exactly.
 */
#include "kit/layout/class_defaults.h"

namespace kit {

void ClassDefaults::Set(const std::string& className, const std::string& attributes) {
  lists_[className] = attributes;
}

// The result points into the map: a later Set for the class changes the text behind it, and Clear
// leaves it dangling.
const std::string* ClassDefaults::Find(const std::string& className) const {
  auto it = lists_.find(className);
  return it == lists_.end() ? nullptr : &it->second;
}

ClassDefaults& SharedClassDefaults() {
  static ClassDefaults defaults;
  return defaults;
}

}  // namespace kit
