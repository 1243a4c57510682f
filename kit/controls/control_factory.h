#pragma once
#include <memory>
#include <string>

#include "kit/controls/control.h"

namespace kit {

// A new control of one of the kit's classes by its layout element name
// (Control, Label, Text, Button, RichEdit, Progress, Container,
// VerticalLayout, HorizontalLayout, TabLayout); null for any other name.
std::unique_ptr<CControlUI> CreateStandardControl(const std::string& className);

}  // namespace kit
