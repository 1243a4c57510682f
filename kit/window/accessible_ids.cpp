#include "kit/window/accessible_ids.h"

namespace kit {

long AccessibleIds::IdOf(const CControlUI* control) {
  auto it = ids_.find(control);
  if (it != ids_.end()) return it->second;
  const long id = next_++;
  ids_.emplace(control, id);
  controls_.emplace(id, const_cast<CControlUI*>(control));
  return id;
}

CControlUI* AccessibleIds::ControlOf(long id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void AccessibleIds::Forget(const CControlUI* control) {
  auto it = ids_.find(control);
  if (it == ids_.end()) return;
  controls_.erase(it->second);
  ids_.erase(it);
}

void AccessibleIds::Clear() {
  ids_.clear();
  controls_.clear();
}

}  // namespace kit
