#pragma once
#include <string>
#include <unordered_map>

// Creates the base folder when it is missing (its parent must exist), then
// each missing folder of relativeFolders ('\'-separated, already resolved)
// below it. Refuses to pass through an existing reparse point or a file
// below the base folder, so nothing is written where a link points.
bool EnsureEntryFolders(const std::string& baseFolder, const std::string& relativeFolders);

// The same rules for the many entries of one extraction. Every folder is
// checked or created once per run and then remembered: a probe of a path is
// a round of file-system calls, and under Wine a name that does not exist
// yet costs a scan of its parent folder.
class EntryFolders {
 public:
  EntryFolders() = default;
  explicit EntryFolders(const std::string& baseFolder);

  bool Ensure(const std::string& relativeFolders);

 private:
  bool EnsureBase();
  bool EnsureBelowBase(const std::string& path, bool parentIsNew, bool& isNew);

  std::string base_;  // without trailing separators
  // Relative folder ("" for the base) -> created by this run.
  std::unordered_map<std::string, bool> known_;
};
