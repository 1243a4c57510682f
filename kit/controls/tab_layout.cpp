#include "kit/controls/tab_layout.h"

#include "kit/layout/attribute_values.h"
#include "kit/window/paint_manager.h"

namespace kit {

bool CTabLayoutUI::SelectItem(int index, bool notify) {
  if (index < 0 || index >= GetCount()) return false;
  current_ = index;
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == index);
  NeedUpdate();
  if (notify && GetManager()) GetManager()->SendNotify(this, "tabselect", index);
  return true;
}

bool CTabLayoutUI::SetAttribute(const std::string& name, const std::string& value) {
  int number = 0;
  if (name == "selectedid") {
    if (ParseInt(value, &number)) {
      current_ = number;
      for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == number);
    }
    return true;
  }
  return CContainerUI::SetAttribute(name, value);
}

void CTabLayoutUI::OnChildAdded(CControlUI* child, int index) { child->SetVisible(index == current_); }

}  // namespace kit
