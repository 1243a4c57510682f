/*
 * Walks the XML of a layout depth first and has a factory build the controls it describes. Each
 * text is parsed into its own document, and an Include re-enters the same walk with the parent it
 * stands under, so included controls land where the Include is. The result, the current file name
 * and the nesting depth are shared by the whole walk. Two kinds of trouble are kept apart: unknown
 * or malformed pieces are reported and the walk goes on, while a file that cannot be read or
 * parsed returns false through every level and ends the build.
 */
#include "kit/layout/layout_walk.h"

#include <pugixml.hpp>

#include <cstring>
#include <initializer_list>

#include "kit/layout/attribute_check.h"
#include "kit/layout/attribute_list.h"
#include "kit/layout/attribute_values.h"

namespace kit {
namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Attr(const pugi::xml_node& node, const char* name) {
  return node.attribute(name).as_string();
}

// One build: the factory and reader it uses, the file being read, and what
// it has found so far.
class LayoutWalk {
 public:
  // Both arguments are kept by reference and must outlive the walk.
  LayoutWalk(LayoutFactory& factory, const LayoutFileReader& read) : factory_(factory), read_(read) {}

  bool ParseFile(const std::string& file, LayoutNode* parent);
  bool ParseText(const std::string& name, const std::string& xml, LayoutNode* parent);
  LayoutBuild& result() { return result_; }

 private:
  bool ParseChildren(const pugi::xml_node& node, LayoutNode* parent);
  void ApplyWindow(const pugi::xml_node& node);
  void DeclareFont(const pugi::xml_node& node);
  void DeclareDefault(const pugi::xml_node& node);
  void ApplyAttribute(LayoutNode& control, const std::string& element, const std::string& name,
                      const std::string& value);
  // Attributes that an element of the notation itself does not know.
  void CheckKnownAttributes(const pugi::xml_node& node, std::initializer_list<const char*> known);
  void Report(const std::string& element, const std::string& what);

  LayoutFactory& factory_;
  const LayoutFileReader& read_;
  LayoutBuild result_;
  // Names the file in reports; ParseText sets it on entry and puts the includer's name back when
  // done.
  std::string currentFile_;
  int depth_ = 0;
};

void LayoutWalk::Report(const std::string& element, const std::string& what) {
  result_.reports.push_back((currentFile_.empty() ? std::string("(text)") : currentFile_) + ": <" +
                            element + ">: " + what);
}

// Only reports. The caller still reads the attributes it knows by itself.
void LayoutWalk::CheckKnownAttributes(const pugi::xml_node& node,
                                      std::initializer_list<const char*> known) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    bool found = false;
    for (const char* k : known) found = found || std::strcmp(a.name(), k) == 0;
    if (!found) {
      Report(node.name(), std::string("unknown attribute ") + a.name() + "=\"" + a.value() +
                              "\" dropped");
    } else if (!IsWellFormedAttribute(a.name(), a.value())) {
      Report(node.name(), std::string("malformed value ") + a.name() + "=\"" + a.value() +
                              "\" ignored");
    }
  }
}

void LayoutWalk::ApplyAttribute(LayoutNode& control, const std::string& element,
                                const std::string& name, const std::string& value) {
  // Checked before the factory is asked, so a malformed value never reaches a control.
  if (!IsWellFormedAttribute(name, value)) {
    Report(element, "malformed value " + name + "=\"" + value + "\" ignored");
    return;
  }
  if (!factory_.SetAttribute(control, name, value)) {
    Report(element, "unknown attribute " + name + "=\"" + value + "\" dropped");
  }
}

bool LayoutWalk::ParseFile(const std::string& file, LayoutNode* parent) {
  std::string xml;
  // Calling an empty std::function would throw, so a missing reader counts as a file that cannot
  // be read.
  if (!read_ || !read_(file, &xml)) {
    result_.failedFile = file;
    return false;
  }
  return ParseText(file, xml, parent);
}

bool LayoutWalk::ParseText(const std::string& name, const std::string& xml, LayoutNode* parent) {
  // The outermost text counts as 1, so sixteen can be open at once and the seventeenth fails.
  // Failing returns leave depth_ and currentFile_ as they are, which does no harm because false
  // ends the whole walk.
  if (++depth_ > kMaxLayoutIncludeDepth) {
    result_.failedFile = name;
    return false;
  }
  // A copy, since a nested Include overwrites currentFile_ before this call returns.
  const std::string includer = currentFile_;
  currentFile_ = name;
  // A text shorter than three bytes compares unequal, so nothing is skipped past its end.
  const size_t skip = xml.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  // Nodes are handles into this document, so it has to live until ParseChildren returns.
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data() + skip, xml.size() - skip, pugi::parse_default, pugi::encoding_utf8);
  pugi::xml_node top = doc.document_element();
  if (!parsed || !top) {
    result_.failedFile = name;
    return false;
  }
  // The top element never becomes a control. Under any name it is a wrapper whose children are
  // walked; only Window has attributes that are read.
  if (std::strcmp(top.name(), "Window") == 0) ApplyWindow(top);
  const bool ok = ParseChildren(top, parent);
  --depth_;
  currentFile_ = includer;
  return ok;
}

void LayoutWalk::ApplyWindow(const pugi::xml_node& node) {
  CheckKnownAttributes(node, {"size", "caption", "sizebox"});
  LayoutWindow window;
  if (node.attribute("size")) window.size = ParseSize(Attr(node, "size"));
  if (node.attribute("caption")) window.caption = ParseRect(Attr(node, "caption"));
  if (node.attribute("sizebox")) window.sizebox = ParseRect(Attr(node, "sizebox"));
  // Called for each Window met, also in included files, and even when no attribute is present.
  factory_.SetWindow(window);
}

void LayoutWalk::DeclareFont(const pugi::xml_node& node) {
  CheckKnownAttributes(node, {"id", "name", "size", "bold", "underline", "italic", "default", "shared"});
  LayoutFont font;
  // Fonts are declared by id, so one whose id does not parse is not declared at all.
  if (!ParseInt(Attr(node, "id"), &font.id)) return;
  font.face = Attr(node, "name");
  int size = 0;
  if (ParseInt(Attr(node, "size"), &size) && size > 0) font.size = size;
  font.bold = ParseBool(Attr(node, "bold"));
  font.underline = ParseBool(Attr(node, "underline"));
  font.italic = ParseBool(Attr(node, "italic"));
  font.isDefault = ParseBool(Attr(node, "default"));
  font.shared = ParseBool(Attr(node, "shared"));
  factory_.DeclareFont(font);
}

void LayoutWalk::DeclareDefault(const pugi::xml_node& node) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const std::string n = a.name();
    if (n != "name" && n != "value" && n != "shared") {
      Report("Default", "unknown attribute " + n + "=\"" + a.value() + "\" dropped");
    }
  }
  // Parsed here only to report a bad list once, at its declaration. The factory gets the raw text,
  // and ParseChildren parses it again for each control of the class.
  AttributeList pairs;
  if (!ParseAttributeList(Attr(node, "value"), &pairs)) {
    Report("Default", std::string("malformed attribute list value=\"") + Attr(node, "value") +
                          "\": its tail is dropped");
  }
  const std::string className = Attr(node, "name");
  if (className.empty()) {
    Report("Default", "no class name: dropped");
    return;
  }
  factory_.DeclareDefault(className, Attr(node, "value"), ParseBool(Attr(node, "shared")));
}

// Works in document order, so declarations reach the factory before the controls that follow them.
// False means a file failed somewhere below; a dropped element does not make it false.
bool LayoutWalk::ParseChildren(const pugi::xml_node& node, LayoutNode* parent) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    // Skips text, comments and other nodes that are not elements.
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    if (name == "Font") {
      DeclareFont(child);
      continue;
    }
    if (name == "Default") {
      DeclareDefault(child);
      continue;
    }
    if (name == "Include") {
      CheckKnownAttributes(child, {"source"});
      // Passes on the same parent, so the included controls become siblings of those around the
      // Include.
      if (!ParseFile(Attr(child, "source"), parent)) return false;
      continue;
    }
    // Reports name the element with its name attribute, when it has one.
    const std::string element =
        child.attribute("name") ? name + " name=\"" + Attr(child, "name") + "\"" : name;
    // The control is told its parent now but is owned here until Add, so a failure further down
    // frees it.
    std::unique_ptr<LayoutNode> control = factory_.Create(name, parent);
    if (!control) {
      Report(element, "not a control class: dropped with everything inside it");
      continue;
    }
    // Defaults go first, so an attribute the element itself carries is set after the default of
    // the same name.
    if (const std::string* defaults = factory_.DefaultsOf(name)) {
      AttributeList pairs;
      ParseAttributeList(*defaults, &pairs);  // reported where the Default was declared
      for (const auto& [n, v] : pairs) ApplyAttribute(*control, element + " (Default)", n, v);
    }
    for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) {
      ApplyAttribute(*control, element, a.name(), a.value());
    }
    // Asked after the attributes are set. Children are walked only for containers, with this
    // control as their parent.
    if (factory_.IsContainer(*control)) {
      if (!ParseChildren(child, control.get())) return false;
    }
    // Added last, so the parent receives a child whose attributes and own children are already in
    // place.
    if (parent) {
      factory_.Add(*parent, std::move(control));
    } else if (!result_.root) {
      // Only the first top-level control is kept; later ones are still built, then destroyed at
      // the end of their turn.
      result_.root = std::move(control);
    }
  }
  return true;
}

}  // namespace

LayoutBuild BuildLayoutFromFile(const std::string& file, LayoutFactory& factory,
                                const LayoutFileReader& read) {
  LayoutWalk walk(factory, read);
  LayoutBuild& build = walk.result();
  if (!walk.ParseFile(file, nullptr) || !build.root) {
    // A failing Include has already put its own name here, which tells more than the outer file's;
    // the outer name serves when no control was found.
    if (build.failedFile.empty()) build.failedFile = file;
    // A first control may have been finished before a later Include failed; a failed build hands
    // out no partial tree, but keeps its reports.
    build.root.reset();
  }
  // build refers to the walk's member, so the move is needed: a plain return would try to copy the
  // unique_ptr inside.
  return std::move(build);
}

LayoutBuild BuildLayoutFromText(const std::string& xml, LayoutFactory& factory,
                                const LayoutFileReader& read) {
  LayoutWalk walk(factory, read);
  LayoutBuild& build = walk.result();
  // The empty name makes reports say "(text)" and stays in failedFile when the text itself does
  // not parse.
  if (!walk.ParseText("", xml, nullptr) || !build.root) build.root.reset();
  return std::move(build);
}

}  // namespace kit
