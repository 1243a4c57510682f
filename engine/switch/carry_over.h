#pragma once
#include <array>
#include <string>
#include <vector>

// Entry names that an update never replaces or enters, at any depth;
// compared exactly, case included.
extern const std::array<const char*, 3> PreservedFileNames;

// What an update takes over from the earlier installation into the new
// one: every folder of the earlier installation that the new one lacks, and
// the entries it keeps (PreservedFileNames, entries marked system, temporary
// or encrypted, read-only files, links to folders, which are never entered)
// where the new installation has no entry of that name (its own copy wins).
// Every other file of the earlier installation is left behind. Paths are
// relative to both folders, parents before their contents.
struct CarryOverPlan {
  std::vector<std::string> folders;  // to create in the new installation
  std::vector<std::string> entries;  // to move there
};

CarryOverPlan PlanCarryOver(const std::string& oldFolder, const std::string& newFolder);
