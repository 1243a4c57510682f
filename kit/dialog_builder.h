#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/control.h"
#include "kit/dialog_builder_callback.h"

namespace pugi {
class xml_node;
}

namespace kit {

class CContainerUI;
class CPaintManagerUI;

// Builds a control tree from a layout (UTF-8 XML, with or without a
// byte-order mark). Window attributes, fonts and class defaults go to the
// manager; `Include` elements read further files from the skin archive.
class CDialogBuilder {
 public:
  // The layout file of that name in the process skin archive. Null when it,
  // or a file it includes, cannot be read or parsed, or holds no control;
  // FailedFile() then names that file.
  std::unique_ptr<CControlUI> Create(const std::string& file, IDialogBuilderCallback* callback,
                                     CPaintManagerUI* manager);
  // The same from layout text in memory.
  std::unique_ptr<CControlUI> CreateFromText(const std::string& xml, IDialogBuilderCallback* callback,
                                             CPaintManagerUI* manager);

  const std::string& FailedFile() const { return failedFile_; }
  // What the last build dropped or ignored, one line each ("file: <Element>:
  // what"); every line also goes to the debug output for the skin's author.
  const std::vector<std::string>& Reports() const { return reports_; }

 private:
  // Forgets the last build and takes this one's callback and manager.
  void Begin(IDialogBuilderCallback* callback, CPaintManagerUI* manager);
  bool ParseText(const std::string& name, const std::string& xml, CContainerUI* parent);
  bool ParseFile(const std::string& file, CContainerUI* parent);
  bool ParseChildren(const pugi::xml_node& node, CContainerUI* parent);
  void ApplyWindow(const pugi::xml_node& node);
  void DeclareFont(const pugi::xml_node& node);
  void DeclareDefault(const pugi::xml_node& node);
  std::unique_ptr<CControlUI> MakeControl(const std::string& className);
  void ApplyAttribute(CControlUI& control, const std::string& element, const std::string& name,
                      const std::string& value);
  // Attributes that an element of the notation itself does not know.
  void CheckKnownAttributes(const pugi::xml_node& node, std::initializer_list<const char*> known);
  void Report(const std::string& element, const std::string& what);

  IDialogBuilderCallback* callback_ = nullptr;
  CPaintManagerUI* manager_ = nullptr;
  std::unique_ptr<CControlUI> root_;
  std::string failedFile_;
  std::string currentFile_;
  std::vector<std::string> reports_;
  int depth_ = 0;
};

}  // namespace kit
