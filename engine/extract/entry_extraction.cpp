#include "engine/extract/entry_extraction.h"

#include <windows.h>

#include <memory>
#include <new>

namespace {

// Writers that decode, create, write, stamp and close files at once. Two
// were fastest on many small files under Wine on two processors (the
// extraction benchmark): one leaves decoding and file calls in series,
// three or four only queue up at Wine's server and for the processors.
constexpr int kWriterCount = 2;
// Bytes on their way to the writers: compressed small entries and decoded
// pieces of large ones. Far more than the writers' lag needs, and small
// enough that the whole process stays within 64 MB.
constexpr size_t kDataInFlight = 16u << 20;

// The key under which Windows matches a name: case does not count. (Not
// CharUpperBuffW: it lives in user32, whose loading under Wine starts a
// desktop process.)
std::wstring NameKey(const std::wstring& path) {
  if (path.empty()) return path;
  std::wstring upper(path.size(), L'\0');
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(),
                              static_cast<int>(path.size()), &upper[0],
                              static_cast<int>(upper.size()), nullptr, nullptr, 0);
  return n == static_cast<int>(path.size()) ? upper : path;
}

std::wstring FolderOf(const std::wstring& relativePath) {
  const size_t slash = relativePath.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : relativePath.substr(0, slash);
}

}  // namespace

EntryExtraction::EntryExtraction(ZipReader& reader, int entryCount, const UnzipHooks& hooks,
                                 std::function<bool(int index)> stopsRun)
    : reader_(reader),
      hooks_(hooks),
      budget_(kDataInFlight),
      folders_(reader.baseFolder()),
      pool_(kWriterCount, entryCount, links_, std::move(stopsRun)) {}

void EntryExtraction::Extract(int index, const std::string& name) {
  bool ok = false;
  try {
    EntryPlan plan;
    if (reader_.PlanEntry(index, name, plan) == ZipResult::kOk) {
      ok = plan.isFolder ? ExtractFolder(index, plan.relativePath) : ExtractFile(index, plan);
    }
    if (ok && hooks_.entryWritten) unreported_.emplace_back(index, name);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) pool_.Failed(index);
  ReportWritten();
}

void EntryExtraction::PassOver(int first, int end) {
  pool_.PassedOver(first, end);
  ReportWritten();
}

bool EntryExtraction::ExtractFolder(int index, const std::wstring& relativePath) {
  if (!folders_.Knows(relativePath) && NamesFileOfRun(relativePath)) pool_.WaitIdle();
  if (!EnsureFolders(index, relativePath)) return false;
  pool_.Succeeded(index);
  return true;
}

// A file goes to the writers. A small one goes compressed and its writer
// decodes it before creating anything, so damaged data never reaches the
// disk; a large one is handed over at once and streams through in pieces
// while this thread decodes it. Writers run side by side, so a
// name that an earlier file of this run takes (as a file or as a folder on
// the way) waits until every file in hand is written: then the disk says
// what the entries before it have made.
bool EntryExtraction::ExtractFile(int index, const EntryPlan& plan) {
  const std::wstring folder = FolderOf(plan.relativePath);
  std::wstring key = NameKey(plan.relativePath);
  if (filesOfRun_.count(key) || (!folders_.Knows(folder) && NamesFileOfRun(folder))) {
    pool_.WaitIdle();
  }
  if (!EnsureFolders(index, folder)) return false;
  filesOfRun_.insert(std::move(key));
  auto job = std::make_shared<EntryFileJob>();
  job->file.index = index;
  job->file.path = plan.fullPath;
  job->file.attributes = plan.attributes;
  job->file.times = plan.times;
  if (plan.size <= ZipReader::kSmallEntrySize && plan.compressedSize <= ZipReader::kSmallEntrySize) {
    job->compressed = std::make_unique<CompressedEntry>();
    if (reader_.CopyCompressed(index, budget_, *job->compressed) != ZipResult::kOk) return false;
    pool_.Submit(std::move(job));
  } else {
    auto stopped = [this] { return pool_.Stopped(); };
    pool_.Submit(job);  // the job is kept until its data has ended
    // A failure here reaches the writer as damaged data, and the writer
    // records it; it is waited for, so no later entry is begun.
    if (reader_.DecodeEntry(index, plan.size, budget_, job->data, stopped) != ZipResult::kOk) {
      pool_.WaitIdle();
    }
  }
  return true;
}

bool EntryExtraction::EnsureFolders(int index, const std::wstring& relativeFolders) {
  std::vector<std::wstring> created;
  const bool ok = folders_.Ensure(relativeFolders, created);
  for (std::wstring& path : created) createdFolders_.emplace_back(index, std::move(path));
  return ok;
}

// True when the folder, or one on the way to it, is a file of this run.
bool EntryExtraction::NamesFileOfRun(const std::wstring& relativeFolders) const {
  const std::wstring key = NameKey(relativeFolders);
  for (size_t end = key.find(L'\\'); ; end = key.find(L'\\', end + 1)) {
    if (filesOfRun_.count(key.substr(0, end))) return true;
    if (end == std::wstring::npos) return false;
  }
}

void EntryExtraction::ReportWritten() {
  if (unreported_.empty()) return;
  const int finished = pool_.FinishedBefore();
  const int stop = pool_.FirstStoppingFailure();
  while (!unreported_.empty() && unreported_.front().first < finished) {
    const auto [index, name] = std::move(unreported_.front());
    unreported_.pop_front();
    if (stop >= 0 && index > stop) continue;
    if (pool_.IsDone(index)) hooks_.entryWritten(index, name);
  }
}

int EntryExtraction::Finish() {
  pool_.WaitIdle();
  const int failed = pool_.FirstStoppingFailure();
  if (failed >= 0) TakeBackAfter(failed);
  ReportWritten();
  return failed;
}

// The writers may have gone past the failing entry before it failed; what
// they made for later entries goes again, newest first. Only files and
// folders that did not exist before are removed; a replaced file is never
// put in place after a failure.
void EntryExtraction::TakeBackAfter(int failedIndex) {
  for (const std::wstring& path : pool_.NewFilesAfter(failedIndex)) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
  }
  for (auto it = createdFolders_.rbegin(); it != createdFolders_.rend(); ++it) {
    if (it->first > failedIndex) RemoveDirectoryW(it->second.c_str());
  }
}
