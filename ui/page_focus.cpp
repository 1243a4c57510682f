/*
 * Focuses the button listed for a page; an unknown page or a missing button changes nothing.
 */
#include "ui/page_focus.h"

namespace {

// Indexed by page number, so the order must follow the wizard's pages.
const char* const kMainButtons[] = {"btn_install", "btn_hide", "btn_exec"};

}  // namespace

void FocusPageMainButton(kit::CPaintManagerUI& pm, int page) {
  if (page < 0 || page >= static_cast<int>(sizeof kMainButtons / sizeof kMainButtons[0])) return;
  if (kit::CControlUI* button = pm.FindControl(kMainButtons[page])) button->SetFocus();
}
