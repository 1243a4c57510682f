#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kit/controls/control.h"
#include "kit/window/dialog_builder_callback.h"

namespace kit {

class CPaintManagerUI;
struct LayoutBuild;

// Builds a control tree of the kit's controls from a layout (the walk of
// kit/layout/layout_walk.h). Window attributes, fonts and class defaults go to the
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
  // Keeps the build's failure and reports and hands out its control tree.
  std::unique_ptr<CControlUI> Take(LayoutBuild&& build);

  std::string failedFile_;
  std::vector<std::string> reports_;
};

}  // namespace kit
