#pragma once
#include <windows.h>

#include <string>

// The process's library search, restricted to the system folder before any
// library beyond the exe's direct imports loads. Each step's Windows error,
// 0 when it took effect.
struct LibrarySearchRestriction {
  // SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32); ERROR_PROC_NOT_FOUND
  // on a system without it (Windows 7 before KB2533623).
  DWORD defaultDirectoriesError = 0;
  // SetDllDirectoryW(L""): takes the current folder out of the search.
  DWORD dllDirectoryError = 0;
  // The image-load mitigation preferring System32 images; ERROR_PROC_NOT_FOUND
  // before Windows 8.
  DWORD preferSystem32Error = 0;
  // Libraries that system code loads by name later, loaded now from the
  // system folder by full path: how many could not be.
  int preloadFailures = 0;
};

// Takes the three steps, each whatever the others gave, then loads the
// libraries that system code loads by name later.
LibrarySearchRestriction RestrictLibrarySearch();

// One line for the log: each step and its outcome.
std::string DescribeLibrarySearch(const LibrarySearchRestriction& restriction);

// The restriction taken by the exe's first static initialiser
// (library_search_at_start.cpp), before libcurl's and every other.
const LibrarySearchRestriction& LibrarySearchAtStart();
