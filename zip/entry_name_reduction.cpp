#include "zip/entry_name_reduction.h"

#include <string_view>

namespace {

// Tried in this order; the first form that occurs at all wins.
constexpr std::string_view kParentForms[] = {"\\..\\", "\\../", "/../", "/..\\"};

bool DropOnePrefix(std::string_view& name) {
  if (name.size() >= 2 && name[1] == ':') {
    name.remove_prefix(2);
    return true;
  }
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) {
    name.remove_prefix(1);
    return true;
  }
  for (std::string_view form : kParentForms) {
    const size_t at = name.find(form);
    if (at != std::string_view::npos) {
      name.remove_prefix(at + form.size());
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ReduceEntryName(const std::string& storedName) {
  std::string_view name(storedName);
  while (DropOnePrefix(name)) {
  }
  return std::string(name);
}
