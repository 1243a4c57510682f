#include "engine/switch/carry_over.h"

#include <windows.h>

#include <cstring>

#include "engine/identity/product_identity.h"
#include "win/find_handle.h"

const std::array<const char*, 3> PreservedFileNames = {"set.ini", "hw.db", "update.zip"};

namespace {

const DWORD kUntouchedAttributes =
    FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_ENCRYPTED;

bool IsPreserved(const char* name) {
  for (const char* preserved : PreservedFileNames) {
    if (std::strcmp(name, preserved) == 0) return true;
  }
  return false;
}

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

enum class Treatment { kKeep, kEnter, kLeaveBehind };

Treatment TreatmentOf(const WIN32_FIND_DATAA& entry) {
  const DWORD attributes = entry.dwFileAttributes;
  if (attributes & kUntouchedAttributes) return Treatment::kKeep;
  if (IsPreserved(entry.cFileName)) return Treatment::kKeep;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    // A junction or symbolic link leads out of the product folder.
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Treatment::kKeep : Treatment::kEnter;
  }
  // A read-only file was never deleted by an update, so it stays.
  return (attributes & FILE_ATTRIBUTE_READONLY) ? Treatment::kKeep : Treatment::kLeaveBehind;
}

void Plan(const std::string& oldFolder, const std::string& newFolder, const std::string& relative,
          CarryOverPlan& plan) {
  const std::string prefix = relative.empty() ? std::string() : relative + "\\";
  WIN32_FIND_DATAA entry;
  win::FindHandle find(FindFirstFileA((oldFolder + "\\" + prefix + "*.*").c_str(), &entry));
  if (!find.valid()) return;
  do {
    if (IsDotEntry(entry.cFileName)) continue;
    const std::string path = prefix + entry.cFileName;
    const bool taken = FileExists(newFolder + "\\" + path);
    switch (TreatmentOf(entry)) {
      case Treatment::kKeep:
        if (!taken) plan.entries.push_back(path);
        break;
      case Treatment::kEnter:
        if (!taken) plan.folders.push_back(path);
        Plan(oldFolder, newFolder, path, plan);
        break;
      case Treatment::kLeaveBehind:
        break;
    }
  } while (FindNextFileA(find.get(), &entry));
}

}  // namespace

CarryOverPlan PlanCarryOver(const std::string& oldFolder, const std::string& newFolder) {
  CarryOverPlan plan;
  Plan(oldFolder, newFolder, std::string(), plan);
  return plan;
}
