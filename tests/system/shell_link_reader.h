#pragma once
#include <string>

// What a .lnk file says, as the shell's own link object reads it back.
struct ShellLinkFields {
  std::string target;
  std::string workingFolder;
  std::string description;
  std::string iconPath;
  int iconIndex = -1;
};

// False when the file cannot be loaded as a link.
bool ReadShellLink(const std::string& linkPath, ShellLinkFields& fields);
