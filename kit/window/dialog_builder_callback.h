#pragma once
#include <string>

namespace kit {

class CControlUI;

// Asked by the layout builder for element names it does not know; returns a
// new control (the kit takes ownership) or null to skip the element.
class IDialogBuilderCallback {
 public:
  virtual CControlUI* CreateControl(const std::string& className) = 0;

 protected:
  ~IDialogBuilderCallback() = default;
};

}  // namespace kit
