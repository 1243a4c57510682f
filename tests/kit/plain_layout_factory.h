#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/layout/layout_walk.h"

// A control of the layout walk as plain data: its class, the attributes it
// took in order, and its children.
struct PlainControl : kit::LayoutNode {
  std::string className;
  bool container = false;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<PlainControl>> children;
};

// Makes plain controls of the kit's class names (no windows) and records the
// window's declarations. A control knows every attribute but those named in
// `unknownAttributes`.
class PlainLayoutFactory : public kit::LayoutFactory {
 public:
  std::unique_ptr<kit::LayoutNode> Create(const std::string& className, kit::LayoutNode* parent) override;
  bool SetAttribute(kit::LayoutNode& node, const std::string& name, const std::string& value) override;
  bool IsContainer(kit::LayoutNode& node) override;
  void Add(kit::LayoutNode& parent, std::unique_ptr<kit::LayoutNode> child) override;
  void SetWindow(const kit::LayoutWindow& window) override;
  void DeclareFont(const kit::LayoutFont& font) override;
  void DeclareDefault(const std::string& className, const std::string& value, bool shared) override;
  const std::string* DefaultsOf(const std::string& className) override;

  std::set<std::string> unknownAttributes = {"colour"};
  std::vector<kit::LayoutWindow> windows;
  std::vector<kit::LayoutFont> fonts;
  std::map<std::string, std::string> defaults;
  int made = 0;   // controls created
  int added = 0;  // controls handed to a parent
};

// The tree as one line, for comparing: Class[name=value,...](child child).
std::string DescribeTree(const PlainControl& control);
