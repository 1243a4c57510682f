#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/layout/edges.h"

namespace kit {

// One control being built. What it is belongs to the factory that made it;
// the walk only holds it and hands it back.
class LayoutNode {
 public:
  virtual ~LayoutNode() = default;
};

// The window attributes of a layout's `Window` element; each one that the
// element does not carry stays empty.
struct LayoutWindow {
  std::optional<Extent> size;
  std::optional<Edges> caption;
  std::optional<Edges> sizebox;
};

// A `Font` declaration. The face is UTF-8 as the layout gives it; a size of
// 0 means the layout gives none (or none above 0).
struct LayoutFont {
  int id = 0;
  std::string face;
  int size = 0;
  bool bold = false;
  bool underline = false;
  bool italic = false;
  bool isDefault = false;
  bool shared = false;
};

// What the walk over a layout asks of whoever makes the controls and keeps
// the window's declarations.
class LayoutFactory {
 public:
  // A new control of the class, to go under `parent` (null for a top-level
  // one); null when the class is unknown.
  virtual std::unique_ptr<LayoutNode> Create(const std::string& className, LayoutNode* parent) = 0;
  // False when the control does not know the attribute.
  virtual bool SetAttribute(LayoutNode& node, const std::string& name, const std::string& value) = 0;
  // Whether the control takes children.
  virtual bool IsContainer(LayoutNode& node) = 0;
  // Hands a finished child to its parent.
  virtual void Add(LayoutNode& parent, std::unique_ptr<LayoutNode> child) = 0;

  virtual void SetWindow(const LayoutWindow& window) = 0;
  virtual void DeclareFont(const LayoutFont& font) = 0;
  virtual void DeclareDefault(const std::string& className, const std::string& value, bool shared) = 0;
  // The default attribute list of a class, or null when it has none.
  virtual const std::string* DefaultsOf(const std::string& className) = 0;

 protected:
  ~LayoutFactory() = default;
};

// Reads a further layout file by name (for `Include`); false when it cannot.
using LayoutFileReader = std::function<bool(const std::string& file, std::string* text)>;

struct LayoutBuild {
  // The first top-level control; null when the build failed or found none.
  std::unique_ptr<LayoutNode> root;
  // The file that could not be read or parsed ("" for the text itself).
  std::string failedFile;
  // What was dropped or ignored, one line each: "file: <Element>: what".
  std::vector<std::string> reports;
};

// Walks a layout (UTF-8 XML, with or without a byte-order mark): the
// `Window` element's attributes, `Font`, `Default` and `Include` elements,
// and every other element as a control of that class, its class defaults
// applied before its own attributes. Includes nest at most
// kMaxLayoutIncludeDepth deep, so a file that includes itself fails.
constexpr int kMaxLayoutIncludeDepth = 16;
// From the named file; failedFile names it when the build fails or finds no control.
LayoutBuild BuildLayoutFromFile(const std::string& file, LayoutFactory& factory,
                                const LayoutFileReader& read);
// From layout text in memory; its reports name the file "(text)".
LayoutBuild BuildLayoutFromText(const std::string& xml, LayoutFactory& factory,
                                const LayoutFileReader& read);

}  // namespace kit
