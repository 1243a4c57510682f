#include "engine/update/entry_spans.h"

#include <algorithm>

namespace {

constexpr uint64_t kLocalHeaderSize = 30;

// Entry indexes by local header offset.
std::vector<int> ByOffset(const std::vector<CentralEntry>& entries) {
  std::vector<int> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return entries[a].localHeaderOffset < entries[b].localHeaderOffset;
  });
  return order;
}

}  // namespace

bool EntrySpansAreSound(const std::vector<CentralEntry>& entries, uint64_t directoryOffset) {
  const std::vector<int> order = ByOffset(entries);
  for (size_t k = 0; k < order.size(); ++k) {
    const CentralEntry& e = entries[order[k]];
    const uint64_t limit =
        k + 1 < order.size() ? entries[order[k + 1]].localHeaderOffset : directoryOffset;
    if (e.localHeaderOffset >= limit) return false;
    const uint64_t room = limit - e.localHeaderOffset;
    const uint64_t header = kLocalHeaderSize + e.rawName.size();
    if (header > room || e.compressedSize > room - header) return false;
  }
  return true;
}

std::vector<uint64_t> NextEntryOffsets(const std::vector<CentralEntry>& entries,
                                       uint64_t directoryOffset) {
  const std::vector<int> order = ByOffset(entries);
  std::vector<uint64_t> next(entries.size(), directoryOffset);
  for (size_t k = 0; k + 1 < order.size(); ++k) {
    next[order[k]] = entries[order[k + 1]].localHeaderOffset;
  }
  return next;
}

std::vector<FetchSpan> PlanFetchSpans(const std::vector<CentralEntry>& entries,
                                      const std::vector<int>& wanted, uint64_t directoryOffset) {
  const std::vector<uint64_t> next = NextEntryOffsets(entries, directoryOffset);
  std::vector<int> sorted = wanted;
  std::sort(sorted.begin(), sorted.end(), [&](int a, int b) {
    return entries[a].localHeaderOffset < entries[b].localHeaderOffset;
  });
  std::vector<FetchSpan> spans;
  for (int index : sorted) {
    const uint64_t first = entries[index].localHeaderOffset;
    if (!spans.empty() && first - spans.back().end < kSpanMergeGap) {
      spans.back().end = next[index];
    } else {
      spans.push_back(FetchSpan{first, next[index], {}});
    }
    spans.back().entries.push_back(index);
  }
  return spans;
}

uint64_t SpanBytes(const std::vector<FetchSpan>& spans) {
  uint64_t bytes = 0;
  for (const FetchSpan& span : spans) bytes += span.end - span.first;
  return bytes;
}

bool WorthFetchingInSpans(const std::vector<FetchSpan>& spans, uint64_t archiveSize) {
  return spans.size() <= kMostFetchSpans && SpanBytes(spans) <= archiveSize / 2;
}
