#include "engine/switch/staging_area.h"

namespace {
const char kStagingFolderName[] = "Corvanta.stage";
const char kNewTreeName[] = "new";
const char kOldTreeName[] = "old";
const char kJournalName[] = "journal";
}  // namespace

StagingArea StagingAreaOf(const std::string& productFolder) {
  const size_t slash = productFolder.find_last_of('\\');
  const std::string parent = slash == std::string::npos ? std::string() : productFolder.substr(0, slash);
  StagingArea area;
  area.root = parent + "\\" + kStagingFolderName;
  area.newTree = area.root + "\\" + kNewTreeName;
  area.oldTree = area.root + "\\" + kOldTreeName;
  area.journal = area.root + "\\" + kJournalName;
  return area;
}
