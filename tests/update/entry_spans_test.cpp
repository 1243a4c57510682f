// Where entries' bytes lie in a remote archive, and which requests fetch them.
#include "engine/update/entry_spans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Makes an entry with just the fields the planning needs. In a ZIP archive the data follows a
// fixed 30-byte local header and the name, so the default name "n" puts 31 bytes before it.
CentralEntry At(uint64_t offset, uint64_t compressed, const std::string& name = "n") {
  CentralEntry e;
  e.rawName = name;
  e.localHeaderOffset = offset;
  e.compressedSize = compressed;
  return e;
}

// An entry needs 30 + name length + compressed size. At offset 0, 30 + 1 + 69 = 100 just fits
// before an entry at 100, and 70 is one too many. An 80-letter name needs 110 bytes without any
// data. In the overflow row an unchecked sum would wrap to 25 and seem to fit.
TEST(EntrySpans, SoundOnlyWhenEveryEntryFitsBeforeTheNext) {
  const struct {
    const char* label;
    std::vector<CentralEntry> entries;
    uint64_t directory;
    bool sound;
  } cases[] = {
      {"in order", {At(0, 10), At(100, 10)}, 200, true},
      {"out of order in the directory", {At(100, 10), At(0, 10)}, 200, true},
      {"header and data exactly fill the gap", {At(0, 69), At(100, 69)}, 200, true},
      {"data one byte into the next entry", {At(0, 70), At(100, 10)}, 200, false},
      {"last entry runs into the directory", {At(0, 10), At(100, 70)}, 200, false},
      {"two entries at one offset", {At(0, 0), At(0, 0)}, 200, false},
      {"entry at the directory", {At(0, 0), At(200, 0)}, 200, false},
      {"name longer than the gap", {At(0, 0, std::string(80, 'x')), At(100, 0)}, 200, false},
      {"size that would overflow", {At(0, UINT64_MAX - 5)}, 200, false},
      {"no entries", {}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(EntrySpansAreSound(c.entries, c.directory), c.sound);
  }
}

// A span ends at the next header of any entry, wanted or not. Wanting entries 1 and 4 gives 0-10
// and 20-200 KiB; the 10 KiB between them is fetched as well, so one request covers 0-200. Between
// 0-10 and 300-400 the gap is too wide and two requests remain.
TEST(EntrySpans, SpansRunToTheNextHeaderAndMergeAcrossSmallGaps) {
  constexpr uint64_t k = 1024;
  // Entries at 0, 10k, 20k, 200k, 300k; the directory at 400k; listed out of order.
  const std::vector<CentralEntry> entries = {At(200 * k, 1), At(0, 1), At(300 * k, 1),
                                             At(10 * k, 1), At(20 * k, 1)};
  const struct {
    const char* label;
    std::vector<int> wanted;
    std::vector<std::vector<uint64_t>> spans;  // first, end (in KiB)
    // Indices into the directory's list, but sorted by offset: entry 4 at 20 KiB comes before
    // entry 0 at 200 KiB.
    std::vector<std::vector<int>> inside;
  } cases[] = {
      {"nothing", {}, {}, {}},
      {"one entry up to the next header", {3}, {{10, 20}}, {{3}}},
      {"the last up to the directory", {2}, {{300, 400}}, {{2}}},
      {"neighbours become one", {3, 1}, {{0, 20}}, {{1, 3}}},
      {"a gap under 64 KiB is fetched too", {4, 1}, {{0, 200}}, {{1, 4}}},
      {"a run of three", {1, 3, 4}, {{0, 200}}, {{1, 3, 4}}},
      {"neighbours in offset order", {0, 4}, {{20, 300}}, {{4, 0}}},
      {"far apart", {1, 2}, {{0, 10}, {300, 400}}, {{1}, {2}}},
      {"a gap of 180 KiB stays", {4, 2}, {{20, 200}, {300, 400}}, {{4}, {2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<FetchSpan> spans = PlanFetchSpans(entries, c.wanted, 400 * k);
    // The loop indexes the expected spans by the same counter, so a different count must end the
    // test here.
    ASSERT_EQ(spans.size(), c.spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].first, c.spans[i][0] * k);
      EXPECT_EQ(spans[i].end, c.spans[i][1] * k);
      EXPECT_EQ(spans[i].entries, c.inside[i]);
    }
  }
}

// Both limits are inclusive: 500 of 1000 bytes is still worth it, 501 is not.
TEST(EntrySpans, WorthFetchingUpToHalfTheArchiveAndTwoHundredSpans) {
  std::vector<FetchSpan> spans(1, FetchSpan{0, 500, {0}});
  EXPECT_TRUE(WorthFetchingInSpans(spans, 1000));
  spans[0].end = 501;
  EXPECT_FALSE(WorthFetchingInSpans(spans, 1000));
  std::vector<FetchSpan> many;
  // One-byte spans keep the sum far below half of the 1 MiB archive, so only their number decides.
  for (uint64_t i = 0; i < kMostFetchSpans; ++i) many.push_back(FetchSpan{i * 10, i * 10 + 1, {}});
  EXPECT_TRUE(WorthFetchingInSpans(many, 1u << 20));
  many.push_back(FetchSpan{1u << 19, (1u << 19) + 1, {}});
  EXPECT_FALSE(WorthFetchingInSpans(many, 1u << 20));
}

}  // namespace
