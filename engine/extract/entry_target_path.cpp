#include "engine/extract/entry_target_path.h"

#include "zip/entry_name_safety.h"

namespace {

// The classic path limit (MAX_PATH) less its terminating zero.
constexpr size_t kMaxPathLength = 259;

void DropTrailingSeparators(std::wstring& path) {
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
}

// A resolved path (without trailing separators) is final when it holds no
// "." or ".." component and resolving it once more changes nothing. It is
// resolved as a folder, with a separator, so that a drive root "C:" stays
// the root and does not become the drive's current folder.
bool IsFinal(const std::wstring& resolved, const FullPathFunction& fullPathOf) {
  size_t start = 0;
  while (start <= resolved.size()) {
    size_t end = resolved.find_first_of(L"\\/", start);
    if (end == std::wstring::npos) end = resolved.size();
    const std::wstring component = resolved.substr(start, end - start);
    if (component == L"." || component == L"..") return false;
    start = end + 1;
  }
  std::wstring again;
  if (!fullPathOf(resolved + L"\\", again)) return false;
  DropTrailingSeparators(again);
  return again == resolved;
}

}  // namespace

TargetPathStatus ResolveEntryTarget(const std::wstring& baseFolder, const std::string& storedName,
                                    const std::wstring& reducedName, bool isDirectory,
                                    std::wstring& fullPath, std::wstring& relativePath,
                                    const FullPathFunction& fullPathOf) {
  if (!IsSafeEntryName(storedName, reducedName)) return TargetPathStatus::kUnsafeName;
  const std::wstring joined = baseFolder + reducedName;
  if (joined.size() > kMaxPathLength) return TargetPathStatus::kTooLong;
  std::wstring base, full;
  if (!fullPathOf(baseFolder, base) || !fullPathOf(joined, full) || full.size() > kMaxPathLength) {
    return TargetPathStatus::kTooLong;
  }
  DropTrailingSeparators(base);
  DropTrailingSeparators(full);
  if (!IsFinal(base, fullPathOf) || !IsFinal(full, fullPathOf)) return TargetPathStatus::kOutside;
  if (full == base) {
    if (!isDirectory) return TargetPathStatus::kOutside;
    fullPath = full;
    relativePath.clear();
    return TargetPathStatus::kOk;
  }
  const std::wstring prefix = base + L"\\";
  if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0) {
    return TargetPathStatus::kOutside;
  }
  fullPath = full;
  relativePath = full.substr(prefix.size());
  return TargetPathStatus::kOk;
}
