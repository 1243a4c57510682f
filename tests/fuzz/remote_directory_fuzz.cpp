// The directory of a remote archive read from its tail and the parts it
// asks for, on arbitrary bytes, and the spans planned from it: every part
// asked lies inside the archive, and every span inside the entries' bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/update/entry_spans.h"
#include "engine/update/remote_directory.h"

namespace {

// A directory beyond the tail, and Zip64 records before it.
constexpr int kMostParts = 2;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string archive(reinterpret_cast<const char*>(data), size);
  HeldBytes held(archive.size());
  const uint64_t tail = archive.size() < kDirectoryTailSize ? archive.size() : kDirectoryTailSize;
  held.Add(archive.size() - tail, archive.substr(archive.size() - tail));
  RemoteDirectory directory = ReadRemoteDirectory(held);
  for (int part = 0; directory.state == RemoteDirectory::State::kNeedMore && part < kMostParts;
       ++part) {
    Check(directory.needFirst < directory.needEnd && directory.needEnd <= archive.size());
    held.Add(directory.needFirst,
             archive.substr(directory.needFirst, directory.needEnd - directory.needFirst));
    directory = ReadRemoteDirectory(held);
  }
  if (directory.state != RemoteDirectory::State::kRead) return 0;
  std::vector<int> all;
  for (size_t i = 0; i < directory.entries.size(); ++i) all.push_back(static_cast<int>(i));
  const std::vector<FetchSpan> spans =
      PlanFetchSpans(directory.entries, all, directory.where.offset);
  uint64_t last = 0;
  size_t covered = 0;
  for (const FetchSpan& span : spans) {
    Check(span.first >= last && span.first < span.end && span.end <= directory.where.offset);
    last = span.end;
    covered += span.entries.size();
  }
  Check(covered == directory.entries.size());
  return 0;
}
