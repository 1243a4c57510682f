#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// Creates the base folder when it is missing (its parent must exist), then
// each missing folder of the relative folders ('\'-separated, already
// resolved) below it. Refuses to pass through an existing reparse point or
// a file below the base folder, so nothing is written where a link points.
//
// Every folder is checked or created once per run and then remembered: a
// probe of a path is a round of file-system calls, and under Wine a name
// that does not exist yet costs a scan of its parent folder.
class EntryFolders {
 public:
  EntryFolders() = default;
  explicit EntryFolders(const std::wstring& baseFolder);

  // `created` receives the full paths of the folders this call made,
  // outermost first.
  bool Ensure(const std::wstring& relativeFolders, std::vector<std::wstring>& created);
  // True when the folder is known to exist from an earlier call.
  bool Knows(const std::wstring& relativeFolders) const;

 private:
  bool EnsureBase(std::vector<std::wstring>& created);
  bool EnsureBelowBase(const std::wstring& path, bool parentIsNew, bool& isNew);

  std::wstring base_;  // without trailing separators
  // Relative folder ("" for the base) -> created by this run.
  std::unordered_map<std::wstring, bool> known_;
};
