#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A process that holds a file open, as the system names it.
struct FileHolder {
  std::string appName;  // in the ANSI code page, as the installer's other texts
  DWORD id = 0;
};

// What the system answered when asked who holds the files.
struct FileHolderAnswer {
  bool known = false;  // false: the system could not tell (see step and error)
  std::string step;    // the Restart Manager call that failed
  DWORD error = ERROR_SUCCESS;
  size_t filesAsked = 0;
  std::vector<FileHolder> holders;
};

// Asks the Restart Manager which processes hold any file below the given
// folders. Handles on the folders themselves (a shell window inside one)
// are not among what it tracks.
FileHolderAnswer FindFileHolders(const std::vector<std::string>& folders);

// "name (pid 12), other (pid 34)"
std::string HolderNames(const std::vector<FileHolder>& holders);
