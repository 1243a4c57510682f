/*
 * Runs the writer threads that take file jobs from a queue, decode them where needed and write
 * them, while keeping one outcome per entry. Entries finish in any order, yet the result follows
 * archive order: the lowest index whose failure stops the run decides, and a replacement waits
 * until the entries before it are settled. The queue, the outcomes and the counters share one lock
 * and one condition, and whoever changes them wakes all waiters, since these wait for different
 * things.
 */
#include "engine/extract/entry_writer_pool.h"

#include <algorithm>
#include <mutex>
#include <utility>

EntryWriterPool::EntryWriterPool(int writerCount, int entryCount, LinkCheck& links,
                                 std::function<bool(int index)> stopsRun)
    : links_(links),
      stopsRun_(std::move(stopsRun)),
      outcomes_(static_cast<size_t>(entryCount), Outcome::kPending) {
  // Threads start in the body, once all members are initialised, because Work() uses them at once.
  for (int i = 0; i < writerCount; ++i) threads_.emplace_back([this] { Work(); });
}

EntryWriterPool::~EntryWriterPool() {
  {
    std::lock_guard<SlimLock> guard(lock_);
    // Work() returns only when the queue is empty, so jobs already queued are still handled before
    // the joins return.
    closing_ = true;
  }
  changed_.WakeAll();
  for (std::thread& thread : threads_) thread.join();
}

void EntryWriterPool::Submit(std::shared_ptr<EntryFileJob> job) {
  {
    std::lock_guard<SlimLock> guard(lock_);
    queue_.push_back(std::move(job));
  }
  changed_.WakeAll();
}

void EntryWriterPool::Record(int index, Outcome outcome) {
  {
    std::lock_guard<SlimLock> guard(lock_);
    RecordLocked(index, outcome);
  }
  changed_.WakeAll();
}

void EntryWriterPool::PassedOver(int first, int end) {
  if (first >= end) return;
  {
    std::lock_guard<SlimLock> guard(lock_);
    // Entries left out need an outcome too: one still pending would hold finishedBefore_ back, and
    // replacements after it would wait forever.
    for (int index = first; index < end; ++index) RecordLocked(index, Outcome::kWithdrawn);
  }
  changed_.WakeAll();
}

void EntryWriterPool::RecordLocked(int index, Outcome outcome) {
  outcomes_[static_cast<size_t>(index)] = outcome;
  // stopsRun_ is called with lock_ held and must not call back into the pool, as the slim lock is
  // not recursive.
  if (outcome == Outcome::kFailed && stopsRun_(index) && (firstStop_ < 0 || index < firstStop_)) {
    firstStop_ = index;
  }
  // Advances over the unbroken run of settled entries. With 0 and 2 settled it stands at 1; once 1
  // is recorded it jumps to 3.
  while (static_cast<size_t>(finishedBefore_) < outcomes_.size() &&
         outcomes_[static_cast<size_t>(finishedBefore_)] != Outcome::kPending) {
    ++finishedBefore_;
  }
}

namespace {

// Turns a compressed job into one whose data is decoded and intact; the
// room of the compressed bytes is given back.
bool Decompress(EntryFileJob& job) {
  DataPiece decoded;
  const bool intact = DecodeCompressed(*job.compressed, decoded);
  job.compressed.reset();
  if (!intact) return false;
  job.data.Push(std::move(decoded));
  job.data.End(true);
  return true;
}

}  // namespace

void EntryWriterPool::Work() {
  for (;;) {
    std::shared_ptr<EntryFileJob> job;
    bool skip = false;
    {
      std::lock_guard<SlimLock> guard(lock_);
      changed_.Wait(lock_, [&] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Counted under the same lock as the removal, so WaitIdle() cannot see an empty queue while
      // a taken job goes uncounted.
      ++busy_;
      // firstStop_ only ever moves to a lower index, so a skipped entry stays after the stop.
      // Earlier entries are still written, since one of them may fail and become the new stop.
      skip = firstStop_ >= 0 && job->file.index > firstStop_;
    }
    const int index = job->file.index;
    Outcome outcome = Outcome::kWithdrawn;
    if (skip) {
      // A compressed entry's data never started; the reader ends a streamed one.
      DataPiece piece;
      while (!job->compressed && job->data.Next(piece)) piece = DataPiece();
    } else if (job->compressed && !Decompress(*job)) {
      outcome = Outcome::kFailed;  // damaged: nothing is created
    } else {
      const EntryWriteStatus status =
          WriteEntryFile(job->file, job->data, links_, [this, index] { return MayReplace(index); });
      if (status == EntryWriteStatus::kOk) outcome = Outcome::kDone;
      if (status != EntryWriteStatus::kOk && status != EntryWriteStatus::kWithdrawn) {
        outcome = Outcome::kFailed;
      }
    }
    {
      std::lock_guard<SlimLock> guard(lock_);
      // Remembers new files that may yet have to be removed and forgets those that cannot. With
      // finishedBefore_ 5 and firstStop_ 2, kept is 3: files of entries 0 to 2 are dropped, those
      // of 3 and 4 stay listed.
      if (job->file.createdNew) created_.emplace(index, job->file.path);
      RecordLocked(index, outcome);
      // A failure still to come lies at or after finishedBefore_; one found
      // already takes back only what follows it.
      const int kept = firstStop_ >= 0 ? std::min(finishedBefore_, firstStop_ + 1) : finishedBefore_;
      while (!created_.empty() && created_.begin()->first < kept) created_.erase(created_.begin());
      --busy_;
    }
    changed_.WakeAll();
  }
}

// Waits until every earlier entry has finished: the replacement goes ahead
// only when none of them ended the run.
bool EntryWriterPool::MayReplace(int index) {
  std::lock_guard<SlimLock> guard(lock_);
  auto earlierStop = [&] { return firstStop_ >= 0 && firstStop_ < index; };
  // Relies on jobs being submitted in archive order: they leave the queue in that order, so a
  // writer waiting here is not holding up an earlier job still queued.
  changed_.Wait(lock_, [&] { return finishedBefore_ >= index || earlierStop(); });
  return !earlierStop();
}

bool EntryWriterPool::Stopped() {
  std::lock_guard<SlimLock> guard(lock_);
  return firstStop_ >= 0;
}

void EntryWriterPool::WaitIdle() {
  std::lock_guard<SlimLock> guard(lock_);
  changed_.Wait(lock_, [&] { return queue_.empty() && busy_ == 0; });
}

int EntryWriterPool::FirstStoppingFailure() {
  std::lock_guard<SlimLock> guard(lock_);
  return firstStop_;
}

bool EntryWriterPool::IsDone(int index) {
  std::lock_guard<SlimLock> guard(lock_);
  return outcomes_[static_cast<size_t>(index)] == Outcome::kDone;
}

int EntryWriterPool::FinishedBefore() {
  std::lock_guard<SlimLock> guard(lock_);
  return finishedBefore_;
}

// A file is listed only when its job ends, so the answer is complete only after WaitIdle(). The
// entry at `index` itself is excluded.
std::vector<std::wstring> EntryWriterPool::NewFilesAfter(int index) {
  std::lock_guard<SlimLock> guard(lock_);
  std::vector<std::wstring> files;
  for (auto at = created_.upper_bound(index); at != created_.end(); ++at) {
    files.push_back(at->second);
  }
  return files;
}
