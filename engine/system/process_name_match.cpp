#include "engine/system/process_name_match.h"

std::string ReducedProcessName(const std::string& name) {
  const size_t slash = name.rfind('\\');
  std::string reduced = slash == std::string::npos ? name : name.substr(slash + 1);
  for (char& c : reduced) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return reduced;
}

bool ProcessNameMatches(const std::string& exeFile, const std::string& reducedTarget) {
  return ReducedProcessName(exeFile).find(reducedTarget) != std::string::npos;
}
