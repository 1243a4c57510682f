#include "kit/dialog_builder.h"

#include <pugixml.hpp>

#include <cstring>

#include "kit/attribute_check.h"
#include "kit/attribute_list.h"
#include "kit/attribute_values.h"
#include "kit/edges_win.h"
#include "kit/container.h"
#include "kit/control_factory.h"
#include "kit/paint_manager.h"
#include "kit/skin_archive.h"
#include "kit/text_encoding.h"

namespace kit {
namespace {

// Includes nest at most this deep; a file that includes itself fails.
constexpr int kMaxIncludeDepth = 16;

std::string Attr(const pugi::xml_node& node, const char* name) {
  return node.attribute(name).as_string();
}

}  // namespace

void CDialogBuilder::Begin(IDialogBuilderCallback* callback, CPaintManagerUI* manager) {
  callback_ = callback;
  manager_ = manager;
  root_.reset();
  failedFile_.clear();
  currentFile_.clear();
  reports_.clear();
  depth_ = 0;
}

void CDialogBuilder::Report(const std::string& element, const std::string& what) {
  std::string line = (currentFile_.empty() ? std::string("(text)") : currentFile_) + ": <" + element +
                     ">: " + what;
  reports_.push_back(line);
  OutputDebugStringA(("kit layout: " + line + "\n").c_str());
}

void CDialogBuilder::CheckKnownAttributes(const pugi::xml_node& node,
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

void CDialogBuilder::ApplyAttribute(CControlUI& control, const std::string& element,
                                    const std::string& name, const std::string& value) {
  if (!IsWellFormedAttribute(name, value)) {
    Report(element, "malformed value " + name + "=\"" + value + "\" ignored");
    return;
  }
  if (!control.SetAttribute(name, value)) {
    Report(element, "unknown attribute " + name + "=\"" + value + "\" dropped");
  }
}

std::unique_ptr<CControlUI> CDialogBuilder::Create(const std::string& file,
                                                   IDialogBuilderCallback* callback,
                                                   CPaintManagerUI* manager) {
  Begin(callback, manager);
  if (!ParseFile(file, nullptr) || !root_) {
    if (failedFile_.empty()) failedFile_ = file;
    root_.reset();
  }
  return std::move(root_);
}

std::unique_ptr<CControlUI> CDialogBuilder::CreateFromText(const std::string& xml,
                                                           IDialogBuilderCallback* callback,
                                                           CPaintManagerUI* manager) {
  Begin(callback, manager);
  if (!ParseText("", xml, nullptr) || !root_) root_.reset();
  return std::move(root_);
}

bool CDialogBuilder::ParseFile(const std::string& file, CContainerUI* parent) {
  std::string xml;
  if (!ProcessSkinArchive().Read(file, &xml)) {
    failedFile_ = file;
    return false;
  }
  return ParseText(file, xml, parent);
}

bool CDialogBuilder::ParseText(const std::string& name, const std::string& xml, CContainerUI* parent) {
  if (++depth_ > kMaxIncludeDepth) {
    failedFile_ = name;
    return false;
  }
  const std::string includer = currentFile_;
  currentFile_ = name;
  size_t skip = xml.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data() + skip, xml.size() - skip, pugi::parse_default, pugi::encoding_utf8);
  pugi::xml_node top = doc.document_element();
  if (!parsed || !top) {
    failedFile_ = name;
    return false;
  }
  if (std::string(top.name()) == "Window") ApplyWindow(top);
  bool ok = ParseChildren(top, parent);
  --depth_;
  currentFile_ = includer;
  return ok;
}

void CDialogBuilder::ApplyWindow(const pugi::xml_node& node) {
  CheckKnownAttributes(node, {"size", "caption", "sizebox"});
  if (!manager_) return;
  if (node.attribute("size")) {
    SIZE size = ToSize(ParseSize(Attr(node, "size")));
    manager_->SetInitSize(size.cx, size.cy);
  }
  if (node.attribute("caption")) manager_->SetCaptionRect(ToRect(ParseRect(Attr(node, "caption"))));
  if (node.attribute("sizebox")) manager_->SetSizeBox(ToRect(ParseRect(Attr(node, "sizebox"))));
}

void CDialogBuilder::DeclareFont(const pugi::xml_node& node) {
  CheckKnownAttributes(node, {"id", "name", "size", "bold", "underline", "italic", "default", "shared"});
  if (!manager_) return;
  int id = -1;
  if (!ParseInt(Attr(node, "id"), &id)) return;
  FontSpec font;
  font.face = WideFromUtf8(Attr(node, "name"));
  int size = 0;
  if (ParseInt(Attr(node, "size"), &size) && size > 0) font.size = size;
  font.bold = ParseBool(Attr(node, "bold"));
  font.underline = ParseBool(Attr(node, "underline"));
  font.italic = ParseBool(Attr(node, "italic"));
  manager_->AddFont(id, font, ParseBool(Attr(node, "default")), ParseBool(Attr(node, "shared")));
}

void CDialogBuilder::DeclareDefault(const pugi::xml_node& node) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const std::string n = a.name();
    if (n != "name" && n != "value" && n != "shared") {
      Report("Default", "unknown attribute " + n + "=\"" + a.value() + "\" dropped");
    }
  }
  AttributeList pairs;
  if (!ParseAttributeList(Attr(node, "value"), &pairs)) {
    Report("Default", std::string("malformed attribute list value=\"") + Attr(node, "value") +
                          "\": its tail is dropped");
  }
  if (!manager_) return;
  std::string className = Attr(node, "name");
  if (className.empty()) {
    Report("Default", "no class name: dropped");
    return;
  }
  manager_->AddDefaultAttributeList(className, Attr(node, "value"), ParseBool(Attr(node, "shared")));
}

std::unique_ptr<CControlUI> CDialogBuilder::MakeControl(const std::string& className) {
  std::unique_ptr<CControlUI> control = CreateStandardControl(className);
  if (!control && callback_) control.reset(callback_->CreateControl(className));
  return control;
}

bool CDialogBuilder::ParseChildren(const pugi::xml_node& node, CContainerUI* parent) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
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
      if (!ParseFile(Attr(child, "source"), parent)) return false;
      continue;
    }
    // Reports name the element with its name attribute, when it has one.
    const std::string element =
        child.attribute("name") ? name + " name=\"" + Attr(child, "name") + "\"" : name;
    std::unique_ptr<CControlUI> control = MakeControl(name);
    if (!control) {
      Report(element, "not a control class: dropped with everything inside it");
      continue;
    }
    // The manager first: some attributes read its defaults (vscrollbar).
    control->SetManager(manager_, parent);
    if (manager_) {
      if (const std::string* defaults = manager_->GetDefaultAttributeList(name)) {
        AttributeList pairs;
        ParseAttributeList(*defaults, &pairs);  // reported where the Default was declared
        for (const auto& [n, v] : pairs) ApplyAttribute(*control, element + " (Default)", n, v);
      }
    }
    for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) {
      ApplyAttribute(*control, element, a.name(), a.value());
    }
    if (auto* container = dynamic_cast<CContainerUI*>(control.get())) {
      if (!ParseChildren(child, container)) return false;
    }
    if (parent) {
      parent->Add(control.release());
    } else if (!root_) {
      root_ = std::move(control);
    }
  }
  return true;
}

}  // namespace kit
