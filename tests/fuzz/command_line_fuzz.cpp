// The command-line parser on arbitrary arguments: it never fails to answer,
// and a folder given with /D= is the line's own text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const CommandLine parsed = ParseCommandLine(line);
  if (!parsed.baseFolder.empty() && line.find(parsed.baseFolder) == std::string::npos) {
    __builtin_trap();
  }
  ParseCommandLine(ArgumentsOf(line));
  return 0;
}
