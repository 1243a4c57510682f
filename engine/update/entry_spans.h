#pragma once
#include <cstdint>
#include <vector>

#include "zip/central_directory.h"

// Where each entry's bytes lie in a remote archive: from its local header
// to the next local header in offset order, or to the directory, so that
// a data descriptor after the data comes along.

// True when no two entries start at the same offset and each one's local
// header (at least its fixed part and its name) and compressed data fit
// before the next entry or the directory: entries cannot share bytes.
bool EntrySpansAreSound(const std::vector<CentralEntry>& entries, uint64_t directoryOffset);

// For each entry, where the next entry in offset order (or the directory)
// begins: its span ends there.
std::vector<uint64_t> NextEntryOffsets(const std::vector<CentralEntry>& entries,
                                       uint64_t directoryOffset);

// Bytes to fetch in one request, and the entries inside them.
struct FetchSpan {
  uint64_t first = 0;
  uint64_t end = 0;          // exclusive
  std::vector<int> entries;  // indexes into the directory, in offset order
};

// Gaps between spans shorter than this are fetched too: a request costs more.
inline constexpr uint64_t kSpanMergeGap = 64u << 10;

// The spans of the entries `wanted` (indexes into `entries`), merged where
// less than kSpanMergeGap apart, in offset order.
std::vector<FetchSpan> PlanFetchSpans(const std::vector<CentralEntry>& entries,
                                      const std::vector<int>& wanted, uint64_t directoryOffset);

uint64_t SpanBytes(const std::vector<FetchSpan>& spans);

// Beyond these the whole archive is fetched instead.
inline constexpr size_t kMostFetchSpans = 200;
bool WorthFetchingInSpans(const std::vector<FetchSpan>& spans, uint64_t archiveSize);
