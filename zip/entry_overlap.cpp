#include "zip/entry_overlap.h"

#include <algorithm>
#include <cstdint>
#include <utility>

bool EntriesOverlap(const std::vector<CentralEntry>& entries) {
  std::vector<std::pair<uint64_t, uint64_t>> spans;
  spans.reserve(entries.size());
  for (const CentralEntry& e : entries) spans.emplace_back(e.localHeaderOffset, e.dataEnd);
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].first < spans[i - 1].second) return true;
  }
  return false;
}
