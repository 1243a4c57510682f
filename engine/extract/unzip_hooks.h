#pragma once
#include <functional>
#include <string>

// Points inside one extraction where the caller may step in. Every hook is
// optional; an empty hook costs nothing. Hooks must not throw.
struct UnzipHooks {
  // Runs on the thread that called the extraction, in archive order, once
  // the entry at `index` is completely on disk (a file written, stamped,
  // closed and in place under its name; a folder made) and every earlier
  // entry is finished. `name` is the entry's reduced name as the archive
  // stores it. Not run for an entry that failed (the entry at index 296 may
  // fail without ending the extraction), nor for any entry after a failure
  // that ends it. Writers may be working on later entries meanwhile.
  std::function<void(int index, const std::string& name)> entryWritten;
};
