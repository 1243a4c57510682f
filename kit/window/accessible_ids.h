#pragma once
#include <map>

namespace kit {

class CControlUI;

// The child ids a window's accessible object gives its controls. A control
// gets the next number the first time it is asked for and keeps it while it
// exists, so an event a screen reader reads later still names the control it
// was raised for. Ids are never handed out twice.
class AccessibleIds {
 public:
  // The control's id, given now if it has none (from 1; CHILDID_SELF is 0).
  long IdOf(const CControlUI* control);
  // The control with that id; null when there is none (any more).
  CControlUI* ControlOf(long id) const;
  void Forget(const CControlUI* control);
  void Clear();

 private:
  long next_ = 1;
  std::map<const CControlUI*, long> ids_;
  std::map<long, CControlUI*> controls_;
};

}  // namespace kit
