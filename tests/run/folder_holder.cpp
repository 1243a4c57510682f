// Plays a program that holds the product folder open, as a shell window or
// an editor does:  folder_holder <folder> <file inside> <ready event> <ms>
// Opens the folder without delete sharing (which makes renaming it fail)
// and the file as a reader, raises the named event, holds both for <ms>
// milliseconds and exits.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "win/unique_handle.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: folder_holder <folder> <file inside> <ready event> <ms>\n");
    return 2;
  }
  win::UniqueHandle folder(CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                       nullptr));
  win::UniqueHandle file(CreateFileA(argv[2], GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!folder || !file) return 1;
  win::UniqueHandle ready(OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]));
  if (!ready || !SetEvent(ready.get())) return 1;
  Sleep(static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10)));
  return 0;
}
