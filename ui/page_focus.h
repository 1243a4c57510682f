#pragma once
#include "kit/kit.h"

// When a wizard page shows, its main button holds the focus, so Enter does
// what the page is for, as a default button does: INSTALL on page 0, HIDE on
// page 1, Start Now on page 2.
void FocusPageMainButton(kit::CPaintManagerUI& pm, int page);
