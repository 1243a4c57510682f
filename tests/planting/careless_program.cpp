// A program that takes libraries as careless code does: it imports the
// Restart Manager directly and loads the libraries its arguments name by
// their bare names. Started from a folder with planted libraries, it loads
// those. Exit code 0 when each named library loaded.
#include <windows.h>
#include <restartmanager.h>

int main(int argc, char** argv) {
  if (argc < 0) RmEndSession(0);  // never called: only the import matters
  int loaded = 0;
  for (int i = 1; i < argc; ++i)
    if (LoadLibraryA(argv[i])) ++loaded;
  return loaded == argc - 1 ? 0 : 1;
}
