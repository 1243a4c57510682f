#include "kit/controls/control_factory.h"

#include "kit/controls/button.h"
#include "kit/controls/container.h"
#include "kit/controls/horizontal_layout.h"
#include "kit/controls/label.h"
#include "kit/controls/progress.h"
#include "kit/controls/rich_edit.h"
#include "kit/controls/tab_layout.h"
#include "kit/controls/text.h"
#include "kit/controls/vertical_layout.h"

namespace kit {

std::unique_ptr<CControlUI> CreateStandardControl(const std::string& className) {
  if (className == "Control") return std::make_unique<CControlUI>();
  if (className == "Label") return std::make_unique<CLabelUI>();
  if (className == "Text") return std::make_unique<CTextUI>();
  if (className == "Button") return std::make_unique<CButtonUI>();
  if (className == "RichEdit") return std::make_unique<CRichEditUI>();
  if (className == "Progress") return std::make_unique<CProgressUI>();
  if (className == "Container") return std::make_unique<CContainerUI>();
  if (className == "VerticalLayout") return std::make_unique<CVerticalLayoutUI>();
  if (className == "HorizontalLayout") return std::make_unique<CHorizontalLayoutUI>();
  if (className == "TabLayout") return std::make_unique<CTabLayoutUI>();
  return nullptr;
}

}  // namespace kit
