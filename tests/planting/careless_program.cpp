// A program that loads libraries by their bare names, as careless code
// does: started from a folder with planted libraries, it loads those.
// Usage: careless_program <library name>...; exit code 0 when each loaded.
#include <windows.h>

int main(int argc, char** argv) {
  int loaded = 0;
  for (int i = 1; i < argc; ++i)
    if (LoadLibraryA(argv[i])) ++loaded;
  return loaded == argc - 1 ? 0 : 1;
}
