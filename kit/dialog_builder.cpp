#include "kit/dialog_builder.h"

#include <pugixml.hpp>

#include "kit/attribute_values.h"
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
  depth_ = 0;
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
  return ok;
}

void CDialogBuilder::ApplyWindow(const pugi::xml_node& node) {
  if (!manager_) return;
  if (node.attribute("size")) {
    SIZE size = ParseSize(Attr(node, "size"));
    manager_->SetInitSize(size.cx, size.cy);
  }
  if (node.attribute("caption")) manager_->SetCaptionRect(ParseRect(Attr(node, "caption")));
  if (node.attribute("sizebox")) manager_->SetSizeBox(ParseRect(Attr(node, "sizebox")));
}

void CDialogBuilder::DeclareFont(const pugi::xml_node& node) {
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
  if (!manager_) return;
  std::string className = Attr(node, "name");
  if (className.empty()) return;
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
      if (!ParseFile(Attr(child, "source"), parent)) return false;
      continue;
    }
    std::unique_ptr<CControlUI> control = MakeControl(name);
    if (!control) continue;  // unknown elements are skipped with what they hold
    // The manager first: some attributes read its defaults (vscrollbar).
    control->SetManager(manager_, parent);
    if (manager_) {
      if (const std::string* defaults = manager_->GetDefaultAttributeList(name)) {
        control->ApplyAttributeList(*defaults);
      }
    }
    for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) {
      control->SetAttribute(a.name(), a.value());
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
