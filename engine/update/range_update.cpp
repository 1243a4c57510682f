#include "engine/update/range_update.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/extract/entry_extraction.h"
#include "engine/extract/zip_reader.h"
#include "engine/update/entry_spans.h"
#include "engine/update/held_bytes.h"
#include "engine/update/remote_archive.h"
#include "engine/update/remote_directory.h"
#include "engine/update/reuse_plan.h"
#include "engine/update/update_bytes.h"
#include "win/file_writes.h"

namespace {

// A directory beyond the tail, and Zip64 records before it, take at most this many more parts.
constexpr int kMostDirectoryParts = 2;
constexpr int kPercentScale = 100;

const char* DirectoryStatusText(DirectoryStatus status) {
  switch (status) {
    case DirectoryStatus::kOk: return "ok";
    case DirectoryStatus::kNotZip: return "not a ZIP archive";
    case DirectoryStatus::kAmbiguous: return "more than one central directory";
    case DirectoryStatus::kMalformed: return "malformed";
    case DirectoryStatus::kReadFailed: return "unreadable";
  }
  return "";
}

bool IsRootFileNamed(const ZipEntry& entry, const std::string& name) {
  return !(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         lstrcmpiA(entry.name.c_str(), name.c_str()) == 0;
}

// Bytes done of the bytes to copy and fetch, as a percentage that the
// caller keeps from going back.
class UpdateProgress {
 public:
  explicit UpdateProgress(const std::function<void(int)>& onPercent) : onPercent_(onPercent) {}
  void SetTotal(uint64_t total) { total_ = total; }
  void Add(uint64_t bytes) {
    done_ += bytes;
    if (!onPercent_ || total_ == 0) return;
    const uint64_t done = std::min<uint64_t>(done_, total_);
    onPercent_(static_cast<int>(done * kPercentScale / total_));
  }

 private:
  const std::function<void(int)>& onPercent_;
  std::atomic<uint64_t> done_{0};
  uint64_t total_ = 0;
};

class Update {
 public:
  explicit Update(const RangeUpdateRun& run)
      : run_(run),
        progress_(run.onPercent),
        remote_(run.address, run.cancel,
                [this](const RangeNote& note) { Note(note); },
                [this](uint64_t bytes) { progress_.Add(bytes); },
                [this](int percent) {
                  if (run_.onPercent) run_.onPercent(percent);
                }) {}

  RangeUpdateResult Run() {
    run_.log("begin", "earlier installation in " + run_.productFolder +
                          ": the new archive's directory is read by ranges");
    std::string tail;
    switch (remote_.FetchTail(kDirectoryTailSize, tail, run_.archiveFile)) {
      case PartResult::kExact: break;
      case PartResult::kWhole:
        run_.log("whole archive", "the server answered the first range with the whole archive, "
                                  "kept as the download");
        return RangeUpdateResult::kWholeArchive;
      case PartResult::kCancelled: return RangeUpdateResult::kCancelled;
      case PartResult::kRefused: return Fallback(remote_.refusal());
    }
    const uint64_t total = remote_.entity().total;
    held_ = std::make_unique<HeldBytes>(total);
    HeldBytes& held = *held_;
    const uint64_t tailFirst = total - tail.size();
    held.Add(tailFirst, std::move(tail));
    RemoteDirectory directory = ReadRemoteDirectory(held);
    for (int part = 0; directory.state == RemoteDirectory::State::kNeedMore; ++part) {
      if (part == kMostDirectoryParts) return Fallback("the directory is not where it says");
      std::string more;
      const PartResult got = remote_.FetchPart(directory.needFirst, directory.needEnd, more);
      if (got != PartResult::kExact) return Failed(got);
      held.Add(directory.needFirst, std::move(more));
      directory = ReadRemoteDirectory(held);
    }
    if (directory.state != RemoteDirectory::State::kRead) {
      return Fallback(std::string("the archive's directory is ") +
                      DirectoryStatusText(directory.status));
    }
    entries_ = std::move(directory.entries);
    directoryOffset_ = directory.where.offset;
    nextOffsets_ = NextEntryOffsets(entries_, directoryOffset_);
    return Build(total);
  }

 private:
  RangeUpdateResult Build(uint64_t total) {
    bytes_ = std::make_unique<UpdateBytes>(total);
    reader_.Adopt(bytes_->View(), entries_);
    if (reader_.SetBaseFolder(run_.newTree) != ZipResult::kOk) {
      return Fallback("the new tree: " + reader_.LastFailure());
    }
    if (!HasExecutable()) return Fallback("the product executable is not among the root entries");
    ReusePlan plan;
    std::string failure;
    if (!PlanReuse(reader_, entries_, run_.productFolder, *bytes_, plan, failure)) {
      return Fallback(failure);
    }
    std::vector<FetchSpan> spans = PlanFetchSpans(entries_, plan.fetched, directoryOffset_);
    run_.log("plan", std::to_string(plan.candidates.size()) + " entries to reuse (" +
                         std::to_string(plan.candidateBytes) + " bytes to copy), " +
                         std::to_string(plan.fetched.size()) + " to fetch in " +
                         std::to_string(spans.size()) + " spans: " +
                         std::to_string(SpanBytes(spans)) + " of " + std::to_string(total) +
                         " bytes of the archive");
    if (!WorthFetchingInSpans(spans, total)) return Fallback(TooMuch(spans));
    progress_.SetTotal(plan.candidateBytes + SpanBytes(spans));

    std::vector<int> toFetch = CopyInstalled(plan);
    if (Cancelled()) return RangeUpdateResult::kCancelled;
    spans = PlanFetchSpans(entries_, toFetch, directoryOffset_);
    run_.log("copied", std::to_string(entries_.size() - toFetch.size()) +
                           " entries reused or made, " + std::to_string(toFetch.size()) +
                           " to fetch in " + std::to_string(spans.size()) + " spans: " +
                           std::to_string(SpanBytes(spans)) + " of " + std::to_string(total) +
                           " bytes of the archive");
    if (!WorthFetchingInSpans(spans, total)) return Fallback(TooMuch(spans));
    progress_.SetTotal(plan.candidateBytes + SpanBytes(spans));

    for (size_t k = 0; k < spans.size(); ++k) {
      const RangeUpdateResult result = FetchAndExtract(spans[k]);
      if (result != RangeUpdateResult::kBuilt) return result;
      run_.passPoint("fetch:" + std::to_string(k));
      if (Cancelled()) return RangeUpdateResult::kCancelled;
    }
    run_.log("done", std::to_string(entries_.size() - toFetch.size()) + " entries reused, " +
                         std::to_string(toFetch.size()) + " fetched; " +
                         std::to_string(remote_.received()) + " bytes in " +
                         std::to_string(remote_.requests()) + " requests");
    return RangeUpdateResult::kBuilt;
  }

  bool HasExecutable() {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
      ZipEntry entry;
      if (reader_.GetEntry(i, entry) == ZipResult::kOk &&
          IsRootFileNamed(entry, run_.executableName)) {
        return true;
      }
    }
    return false;
  }

  // The folders, and the candidates copied from the installed files; the
  // file entries that must still be fetched are returned.
  std::vector<int> CopyInstalled(const ReusePlan& plan) {
    std::vector<char> pass(entries_.size(), 0);
    for (int index : plan.folders) pass[index] = 1;
    for (int index : plan.candidates) pass[index] = 1;
    std::vector<char> written(entries_.size(), 0);
    UnzipHooks hooks;
    hooks.entryWritten = [&](int index, const std::string&) {
      written[index] = 1;
      progress_.Add(plan.sizes[index]);
    };
    {
      // A candidate that does not match (or cannot be read) fails alone.
      EntryExtraction extraction(reader_, static_cast<int>(entries_.size()), hooks,
                                 [](int) { return false; });
      ExtractInOrder(extraction, pass);
      extraction.Finish();
    }
    bytes_->ReleaseInstalled();
    std::vector<int> toFetch = plan.fetched;
    for (int index : plan.candidates) {
      if (!written[index]) toFetch.push_back(index);
    }
    for (int index : plan.folders) {
      if (!written[index]) toFetch.push_back(index);
    }
    return toFetch;
  }

  RangeUpdateResult FetchAndExtract(const FetchSpan& span) {
    // What the directory's parts brought already is not asked again.
    const uint64_t held = std::max(span.first, held_->HeldUpTo(span.end));
    if (held > span.first) {
      const PartResult got = remote_.FetchPart(span.first, held, run_.archiveFile);
      if (got != PartResult::kExact) return Failed(got);
    } else if (!win::EmptyFile(run_.archiveFile)) {
      return Fallback("the part cannot be kept: error " + std::to_string(GetLastError()));
    }
    if (held < span.end && !AppendHeld(held, span.end)) {
      return Fallback("the part cannot be kept: error " + std::to_string(GetLastError()));
    }
    if (!bytes_->HoldSpan(run_.archivePath, span.first, span.end)) {
      return Fallback("the fetched part cannot be read back: error " +
                      std::to_string(GetLastError()));
    }
    const ArchiveBytes view = bytes_->View();
    for (int index : span.entries) {
      CentralEntry entry = entries_[index];
      if (ReadLocalHeader(view, nextOffsets_[index], entry) != DirectoryStatus::kOk) {
        return Fallback("entry " + std::to_string(index) + ": its local header does not fit");
      }
      reader_.UpdateEntry(index, entry);
    }
    std::vector<char> inSpan(entries_.size(), 0);
    for (int index : span.entries) inSpan[index] = 1;
    EntryExtraction extraction(reader_, static_cast<int>(entries_.size()), UnzipHooks(),
                               [](int) { return true; });
    ExtractInOrder(extraction, inSpan);
    const int failed = extraction.Finish();
    if (failed >= 0) {
      return Fallback("entry " + std::to_string(failed) + " could not be extracted from its span");
    }
    return RangeUpdateResult::kBuilt;
  }

  // The marked entries in archive order, the others passed over in runs;
  // waits for the writers.
  void ExtractInOrder(EntryExtraction& extraction, const std::vector<char>& marked) {
    const int count = static_cast<int>(marked.size());
    int passedFrom = 0;
    for (int i = 0; i < count && !extraction.Stopped(); ++i) {
      if (!marked[i]) continue;
      extraction.PassOver(passedFrom, i);
      passedFrom = i + 1;
      ZipEntry entry;
      reader_.GetEntry(i, entry);
      extraction.Extract(i, entry.name);
    }
    if (!extraction.Stopped()) extraction.PassOver(passedFrom, count);
  }

  bool AppendHeld(uint64_t first, uint64_t end) {
    std::string bytes(static_cast<size_t>(end - first), '\0');
    if (!held_->View().readAt(first, &bytes[0], bytes.size())) return false;
    LARGE_INTEGER none{};
    return SetFilePointerEx(run_.archiveFile, none, nullptr, FILE_END) &&
           win::WriteAll(run_.archiveFile, bytes.data(), bytes.size());
  }

  std::string TooMuch(const std::vector<FetchSpan>& spans) {
    return std::to_string(spans.size()) + " spans of " + std::to_string(SpanBytes(spans)) +
           " bytes are more than " + std::to_string(kMostFetchSpans) +
           " spans or half the archive";
  }

  void Note(const RangeNote& note) {
    run_.log("range", note.range + ": HTTP " + std::to_string(note.status) + ", " +
                          std::to_string(note.bytes) + " bytes, " + note.outcome +
                          (note.newConnection ? ", new connection" : ""));
  }

  bool Cancelled() const { return run_.cancel && run_.cancel->IsRaised(); }

  RangeUpdateResult Failed(PartResult result) {
    if (result == PartResult::kCancelled) return RangeUpdateResult::kCancelled;
    return Fallback(remote_.refusal());
  }

  RangeUpdateResult Fallback(const std::string& reason) {
    if (Cancelled()) return RangeUpdateResult::kCancelled;
    run_.log("fallback", reason + "; the whole archive follows");
    return RangeUpdateResult::kFallback;
  }

  const RangeUpdateRun& run_;
  UpdateProgress progress_;
  RemoteArchive remote_;
  std::vector<CentralEntry> entries_;
  uint64_t directoryOffset_ = 0;
  // Where each entry's span ends: its data must end before the next entry begins.
  std::vector<uint64_t> nextOffsets_;
  std::unique_ptr<HeldBytes> held_;  // the directory's parts
  std::unique_ptr<UpdateBytes> bytes_;
  ZipReader reader_;  // after bytes_: it reads through them
};

}  // namespace

RangeUpdateResult UpdateByRanges(const RangeUpdateRun& run) { return Update(run).Run(); }
