#pragma once
#include <string>

// A process or file name reduced for comparison: the text after the last
// backslash, with only the letters A to Z lower-cased (the bytes of other
// code page characters stay as they are).
std::string ReducedProcessName(const std::string& name);

// True when reducedTarget occurs anywhere in the reduced exeFile, so that
// "adb.exe" also matches "myadb.exe" and "adb.exe.bak".
bool ProcessNameMatches(const std::string& exeFile, const std::string& reducedTarget);
