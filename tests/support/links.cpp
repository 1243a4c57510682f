#include "tests/support/links.h"

#include <windows.h>

#include "tests/support/temp_dir.h"
#include "win/unique_handle.h"

namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine starts a Unix program from CreateProcess but gives no handle to wait
// on, so the caller watches for the program's effect instead.
bool StartUnix(std::string commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info))
    return false;
  win::UniqueHandle process(info.hProcess), thread(info.hThread);
  return true;
}

}  // namespace

bool MakeSymbolicLink(const std::string& link, const std::string& target, bool folder) {
  const DWORD flags = folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
  if (CreateSymbolicLinkA(link.c_str(), target.c_str(), flags) && Exists(link)) return true;
  if (!StartUnix("/bin/ln -s \"" + UnixPathOf(target) + "\" \"" + UnixPathOf(link) + "\""))
    return false;
  for (int i = 0; i < 200 && !Exists(link); ++i) Sleep(50);
  return Exists(link);
}
