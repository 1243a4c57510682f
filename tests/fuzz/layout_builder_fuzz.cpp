// The walk over a layout on arbitrary XML and arbitrary included files, with
// controls made as plain objects. The input is the layout text, then any
// number of files, each after a NUL byte: its name, a line break, its text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "kit/layout/layout_walk.h"
#include "tests/kit/plain_layout_factory.h"

namespace {

// Nodes in the tree, checking on the way that only containers hold children.
int CountControls(const PlainControl& control) {
  if (!control.container && !control.children.empty()) __builtin_trap();
  int n = 1;
  for (const auto& child : control.children) n += CountControls(*child);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t end = input.find('\0');
  const std::string layout = input.substr(0, end);
  std::map<std::string, std::string> files;
  while (end != std::string::npos) {
    const size_t start = end + 1;
    end = input.find('\0', start);
    const std::string part = input.substr(start, end == std::string::npos ? end : end - start);
    const size_t line = part.find('\n');
    if (line != std::string::npos) files[part.substr(0, line)] = part.substr(line + 1);
  }
  int reads = 0;
  const kit::LayoutFileReader read = [&files, &reads](const std::string& name, std::string* text) {
    ++reads;
    auto found = files.find(name);
    if (found == files.end()) return false;
    *text = found->second;
    return true;
  };

  PlainLayoutFactory factory;
  kit::LayoutBuild build = kit::BuildLayoutFromText(layout, factory, read);
  if (build.root) {
    if (!build.failedFile.empty()) __builtin_trap();
    // The tree holds the root and children handed to their parents, no more
    // (children of a second top-level control go with it).
    if (CountControls(static_cast<PlainControl&>(*build.root)) > factory.added + 1) __builtin_trap();
  }
  for (const std::string& report : build.reports) {
    if (report.find(": <") == std::string::npos) __builtin_trap();
  }
  // An include that cannot be read ends the build.
  if (reads > 0 && files.empty() && build.root) __builtin_trap();

  // From the last file: a failure names a file.
  if (!files.empty() && !files.rbegin()->first.empty()) {
    PlainLayoutFactory again;
    kit::LayoutBuild fromFile = kit::BuildLayoutFromFile(files.rbegin()->first, again, read);
    if (!fromFile.root && fromFile.failedFile.empty()) __builtin_trap();
  }
  return 0;
}
