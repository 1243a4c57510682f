#include "engine/entry_target_path.h"

#include <windows.h>

#include "engine/entry_name_safety.h"

namespace {

constexpr size_t kMaxPathLength = MAX_PATH - 1;

bool FullPathOf(const std::string& path, std::string& full) {
  char buffer[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  if (length == 0 || length >= sizeof buffer) return false;
  full.assign(buffer, length);
  return true;
}

void DropTrailingSeparators(std::string& path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
}

}  // namespace

TargetPathStatus ResolveEntryTarget(const std::string& baseFolder, const std::string& storedName,
                                    const std::string& reducedName, bool isDirectory,
                                    std::string& fullPath, std::string& relativePath) {
  if (!IsSafeEntryName(storedName, reducedName)) return TargetPathStatus::kUnsafeName;
  const std::string joined = baseFolder + reducedName;
  if (joined.size() > kMaxPathLength) return TargetPathStatus::kTooLong;
  std::string base, full;
  if (!FullPathOf(baseFolder, base) || !FullPathOf(joined, full)) return TargetPathStatus::kTooLong;
  DropTrailingSeparators(base);
  DropTrailingSeparators(full);
  if (full == base) {
    if (!isDirectory) return TargetPathStatus::kOutside;
    fullPath = full;
    relativePath.clear();
    return TargetPathStatus::kOk;
  }
  const std::string prefix = base + "\\";
  if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0) {
    return TargetPathStatus::kOutside;
  }
  fullPath = full;
  relativePath = full.substr(prefix.size());
  return TargetPathStatus::kOk;
}
