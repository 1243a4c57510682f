#include "engine/update/reuse_plan.h"

#include <windows.h>

#include <set>

#include "win/ansi_text.h"

namespace {

constexpr uint16_t kStored = 0;

// Windows matches names without regard to case.
std::wstring NameKey(const std::wstring& path) {
  std::wstring upper(path.size(), L'\0');
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(),
                              static_cast<int>(path.size()), &upper[0],
                              static_cast<int>(upper.size()), nullptr, nullptr, 0);
  return n == static_cast<int>(path.size()) ? upper : path;
}

// The size of a plain file (not a folder, not a link), or -1.
int64_t PlainFileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return -1;
  return static_cast<int64_t>(static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow);
}

}  // namespace

bool PlanReuse(ZipReader& reader, const std::vector<CentralEntry>& directory,
               const std::string& productFolder, UpdateBytes& bytes, ReusePlan& plan,
               std::string& failure) {
  const std::wstring installedRoot = win::WideFromAnsi(productFolder + "\\");
  std::set<std::wstring> names;
  plan.sizes.assign(directory.size(), 0);
  for (size_t i = 0; i < directory.size(); ++i) {
    const int index = static_cast<int>(i);
    ZipEntry entry;
    EntryPlan target;
    if (reader.GetEntry(index, entry) != ZipResult::kOk ||
        reader.PlanEntry(index, entry.name, target) != ZipResult::kOk) {
      failure = "entry " + std::to_string(index) + ": " + reader.LastFailure();
      return false;
    }
    // Extraction in archive order lets a later entry of one name win; in two
    // passes the order would not hold.
    if (!names.insert(NameKey(target.relativePath)).second) {
      failure = "entry " + std::to_string(index) + " repeats the name " + entry.name;
      return false;
    }
    plan.sizes[i] = target.size;
    if (target.isFolder) {
      plan.folders.push_back(index);
      continue;
    }
    const std::wstring installed = installedRoot + target.relativePath;
    const int64_t size = PlainFileSize(installed);
    if (size < 0 || static_cast<uint64_t>(size) != target.size) {
      plan.fetched.push_back(index);
      continue;
    }
    CentralEntry copy = directory[i];
    copy.method = kStored;
    copy.compressedSize = target.size;
    copy.localExtraOffset = 0;
    copy.localExtraLength = 0;
    copy.dataStart = bytes.PlaceInstalled(installed, target.size);
    copy.dataEnd = copy.dataStart + target.size;
    reader.UpdateEntry(index, copy);
    plan.candidates.push_back(index);
    plan.candidateBytes += target.size;
  }
  return true;
}
