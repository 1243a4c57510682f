/*
 * Builds plain records in place of real controls and logs what a layout walk hands over, so that
 * tests can compare it. Create makes a node, SetAttribute and Add fill it in, and DescribeTree
 * turns the result into one line of text. Declarations of windows, fonts and defaults are kept in
 * the factory, which therefore carries state from one build to the next.
 */
#include "tests/kit/plain_layout_factory.h"

namespace {

// The kit's control classes, and which of them hold children.
const std::set<std::string> kClasses = {"Control",   "Label",          "Text",
                                        "Button",    "RichEdit",       "Progress",
                                        "Container", "VerticalLayout", "HorizontalLayout",
                                        "TabLayout"};
// Each name here must be in kClasses too, since Create turns away other classes before it looks at
// this set.
const std::set<std::string> kContainers = {"Container", "VerticalLayout", "HorizontalLayout",
                                           "TabLayout"};

}  // namespace

std::unique_ptr<kit::LayoutNode> PlainLayoutFactory::Create(const std::string& className,
                                                            kit::LayoutNode* parent) {
  // Null tells the walk that this is not a control class; such an element is not counted in made.
  if (kClasses.count(className) == 0) return nullptr;
  auto control = std::make_unique<PlainControl>();
  control->className = className;
  control->container = kContainers.count(className) > 0;
  ++made;
  return control;
}

bool PlainLayoutFactory::SetAttribute(kit::LayoutNode& node, const std::string& name,
                                      const std::string& value) {
  // Tests list names in unknownAttributes to have them refused; others are stored without a check
  // of the value.
  if (unknownAttributes.count(name)) return false;
  // Appended, not replaced, so a default and the element's own value both stay visible, as in
  // width=5,width=7.
  static_cast<PlainControl&>(node).attributes.emplace_back(name, value);
  return true;
}

bool PlainLayoutFactory::IsContainer(kit::LayoutNode& node) {
  return static_cast<PlainControl&>(node).container;
}

void PlainLayoutFactory::Add(kit::LayoutNode& parent, std::unique_ptr<kit::LayoutNode> child) {
  ++added;
  // Ownership passes from the base pointer to the list of children. The cast relies on the child
  // coming from Create.
  static_cast<PlainControl&>(parent).children.emplace_back(static_cast<PlainControl*>(child.release()));
}

void PlainLayoutFactory::SetWindow(const kit::LayoutWindow& window) { windows.push_back(window); }

void PlainLayoutFactory::DeclareFont(const kit::LayoutFont& font) { fonts.push_back(font); }

void PlainLayoutFactory::DeclareDefault(const std::string& className, const std::string& value,
                                        bool shared) {
  // A later default for the same class replaces the earlier one.
  defaults[className] = value;
}

const std::string* PlainLayoutFactory::DefaultsOf(const std::string& className) {
  auto found = defaults.find(className);
  return found == defaults.end() ? nullptr : &found->second;
}

// Writes children depth first, for example VerticalLayout[name=v](Label[text=a] Control). Empty
// brackets are left out.
std::string DescribeTree(const PlainControl& control) {
  std::string out = control.className;
  if (!control.attributes.empty()) {
    out += "[";
    for (size_t i = 0; i < control.attributes.size(); ++i) {
      out += (i ? "," : "") + control.attributes[i].first + "=" + control.attributes[i].second;
    }
    out += "]";
  }
  if (!control.children.empty()) {
    out += "(";
    for (size_t i = 0; i < control.children.size(); ++i) {
      out += (i ? " " : "") + DescribeTree(*control.children[i]);
    }
    out += ")";
  }
  return out;
}
