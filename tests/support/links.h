#pragma once
#include <string>

// A symbolic link at `link` to `target`. Wine 8 answers success from
// CreateSymbolicLink without making anything; there a Unix symbolic link is
// made instead (Wine shows one to a folder as a reparse point, one to a file
// as the file itself). True when the link is there.
bool MakeSymbolicLink(const std::string& link, const std::string& target, bool folder);
