/*
 * Maps a layout element name to a new control of the matching class. The comparison is exact,
 * including case, and the caller owns the result.
 */
#include "kit/control_factory.h"

#include "kit/button.h"
#include "kit/container.h"
#include "kit/horizontal_layout.h"
#include "kit/label.h"
#include "kit/progress.h"
#include "kit/rich_edit.h"
#include "kit/tab_layout.h"
#include "kit/text.h"
#include "kit/vertical_layout.h"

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
  // Null is an ordinary answer, not a failure: the layout builder takes it as the sign to ask the
  // window's callback for the class. A new kit class needs its own line above to be built from
  // layouts.
  return nullptr;
}

}  // namespace kit
