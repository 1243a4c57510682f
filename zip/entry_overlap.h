#pragma once
#include <vector>

#include "zip/central_directory.h"

// True when the bytes of two entries (local header through compressed data)
// share any part of the file, the mark of an overlapping zip bomb.
bool EntriesOverlap(const std::vector<CentralEntry>& entries);
