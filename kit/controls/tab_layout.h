#pragma once
#include "kit/controls/container.h"

namespace kit {

// Shows one child at a time (the selected page, 0 at first); the others
// are hidden.
class CTabLayoutUI : public CContainerUI {
 public:
  std::string GetClass() const override { return "TabLayout"; }

  int GetCurSel() const { return current_; }
  // Shows page `index` alone; with notify, sends "tabselect". False for an
  // index that is no page.
  bool SelectItem(int index, bool notify = true);

  bool SetAttribute(const std::string& name, const std::string& value) override;

 protected:
  void OnChildAdded(CControlUI* child, int index) override;

 private:
  int current_ = 0;
};

}  // namespace kit
