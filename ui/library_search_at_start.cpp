// The library search is restricted by the exe's first static initialiser:
// libcurl's global initialisation (net/curl_global.cpp) and every other
// initialiser may load libraries, so this one runs before them (the lowest
// priority number runs first), and WinMain only reports what it did.
#include "ui/library_search.h"

namespace {

constexpr int kFirstInitialiser = 101;  // 1-100 are the C++ runtime's

const LibrarySearchRestriction restriction_at_start
    __attribute__((init_priority(kFirstInitialiser))) = RestrictLibrarySearch();

}  // namespace

const LibrarySearchRestriction& LibrarySearchAtStart() { return restriction_at_start; }
