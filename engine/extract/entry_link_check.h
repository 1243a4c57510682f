#pragma once
#include <string>
#include <unordered_map>

#include "engine/extract/entry_sync.h"

// True when the existing file at path is reached through a link, that is
// when its resolved path is not its folder's resolved path plus its name.
// Windows marks such files as reparse points, but Wine shows a link to a
// file as the file itself, so the resolved paths are compared. False when
// nothing is there or the paths cannot be learned.
bool LeadsElsewhere(const std::string& path);
bool LeadsElsewhere(const std::wstring& path);

// The same check for the many files one extraction replaces: the resolved
// path of each folder is learned once, not once per file (each time an open,
// a close and two name queries, all calls into Wine's server). Several
// writers may ask at once.
class LinkCheck {
 public:
  bool LeadsElsewhere(const std::wstring& path);

 private:
  SlimLock lock_;
  std::unordered_map<std::wstring, std::wstring> folders_;  // folder -> resolved path
};
