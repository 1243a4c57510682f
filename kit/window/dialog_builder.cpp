/*
 * Turns a layout into a tree of controls by giving the layout walk a factory to call. Through it
 * the walk creates controls, sets their attributes and adds them to their parents, while window
 * settings, fonts and class defaults pass on to the paint manager. Create and CreateFromText
 * differ only in where the first text comes from. Both end in Take, which stores the failure and
 * the reports and releases the root to the caller.
 */
#include "kit/window/dialog_builder.h"

#include <windows.h>

#include <utility>

#include "kit/controls/container.h"
#include "kit/controls/control_factory.h"
#include "kit/drawing/edges_win.h"
#include "kit/layout/layout_walk.h"
#include "kit/window/paint_manager.h"
#include "kit/drawing/skin_archive.h"
#include "kit/drawing/text_encoding.h"

namespace kit {
namespace {

// A kit control while the walk builds it: owned here until it is handed to
// its container (or out as the root).
class KitNode : public LayoutNode {
 public:
  explicit KitNode(std::unique_ptr<CControlUI> control) : control_(std::move(control)) {}
  CControlUI& control() { return *control_; }
  std::unique_ptr<CControlUI> Release() { return std::move(control_); }

 private:
  std::unique_ptr<CControlUI> control_;
};

// The unchecked cast holds because the walk gets its nodes from KitLayoutFactory::Create, which
// makes nothing but KitNodes.
CControlUI& ControlOf(LayoutNode& node) { return static_cast<KitNode&>(node).control(); }

// Makes the kit's controls (and the window's own classes through its
// callback) and gives the window's declarations to its paint manager.
class KitLayoutFactory : public LayoutFactory {
 public:
  KitLayoutFactory(IDialogBuilderCallback* callback, CPaintManagerUI* manager)
      : callback_(callback), manager_(manager) {}

  std::unique_ptr<LayoutNode> Create(const std::string& className, LayoutNode* parent) override {
    std::unique_ptr<CControlUI> control = CreateStandardControl(className);
    // The callback is asked only for names the kit does not make itself, so it cannot replace a
    // standard control. reset takes ownership of its raw pointer at once.
    if (!control && callback_) control.reset(callback_->CreateControl(className));
    if (!control) return nullptr;
    // The manager first: some attributes read its defaults (vscrollbar).
    control->SetManager(manager_, parent ? &ControlOf(*parent) : nullptr);
    return std::make_unique<KitNode>(std::move(control));
  }

  bool SetAttribute(LayoutNode& node, const std::string& name, const std::string& value) override {
    return ControlOf(node).SetAttribute(name, value);
  }

  // Add casts to CContainerUI without a check, so a parent must have passed this test first.
  bool IsContainer(LayoutNode& node) override {
    return dynamic_cast<CContainerUI*>(&ControlOf(node)) != nullptr;
  }

  void Add(LayoutNode& parent, std::unique_ptr<LayoutNode> child) override {
    auto& container = static_cast<CContainerUI&>(ControlOf(parent));
    // Release takes the control out of the node and release gives up the raw pointer to the
    // container; the emptied node is destroyed on return.
    container.Add(static_cast<KitNode&>(*child).Release().release());
  }

  // Only what the layout gives is set; an absent size, caption or size box leaves the manager's
  // value as it was.
  void SetWindow(const LayoutWindow& window) override {
    if (!manager_) return;
    if (window.size) {
      SIZE size = ToSize(*window.size);
      manager_->SetInitSize(size.cx, size.cy);
    }
    if (window.caption) manager_->SetCaptionRect(ToRect(*window.caption));
    if (window.sizebox) manager_->SetSizeBox(ToRect(*window.sizebox));
  }

  void DeclareFont(const LayoutFont& declared) override {
    if (!manager_) return;
    FontSpec font;
    font.face = WideFromUtf8(declared.face);
    // A size of 0 or less keeps the default size of FontSpec.
    if (declared.size > 0) font.size = declared.size;
    font.bold = declared.bold;
    font.underline = declared.underline;
    font.italic = declared.italic;
    manager_->AddFont(declared.id, font, declared.isDefault, declared.shared);
  }

  void DeclareDefault(const std::string& className, const std::string& value, bool shared) override {
    if (manager_) manager_->AddDefaultAttributeList(className, value, shared);
  }

  const std::string* DefaultsOf(const std::string& className) override {
    return manager_ ? manager_->GetDefaultAttributeList(className) : nullptr;
  }

 private:
  IDialogBuilderCallback* callback_;
  CPaintManagerUI* manager_;
};

bool ReadFromSkinArchive(const std::string& file, std::string* text) {
  return ProcessSkinArchive().Read(file, text);
}

}  // namespace

// Each build overwrites the failure and reports of the one before, even when it yields no root.
std::unique_ptr<CControlUI> CDialogBuilder::Take(LayoutBuild&& build) {
  failedFile_ = std::move(build.failedFile);
  reports_ = std::move(build.reports);
  for (const std::string& line : reports_) OutputDebugStringA(("kit layout: " + line + "\n").c_str());
  if (!build.root) return nullptr;
  return static_cast<KitNode&>(*build.root).Release();
}

std::unique_ptr<CControlUI> CDialogBuilder::Create(const std::string& file,
                                                   IDialogBuilderCallback* callback,
                                                   CPaintManagerUI* manager) {
  KitLayoutFactory factory(callback, manager);
  return Take(BuildLayoutFromFile(file, factory, ReadFromSkinArchive));
}

std::unique_ptr<CControlUI> CDialogBuilder::CreateFromText(const std::string& xml,
                                                           IDialogBuilderCallback* callback,
                                                           CPaintManagerUI* manager) {
  KitLayoutFactory factory(callback, manager);
  // Text in memory can still include files, so it needs the archive reader as well.
  return Take(BuildLayoutFromText(xml, factory, ReadFromSkinArchive));
}

}  // namespace kit
