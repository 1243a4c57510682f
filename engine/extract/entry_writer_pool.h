#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/extract/entry_data.h"
#include "engine/extract/entry_file_writer.h"
#include "engine/extract/entry_link_check.h"
#include "engine/extract/entry_sync.h"
#include "engine/extract/compressed_entry.h"
#include "zip/entry_decoder.h"

// One file entry handed to the writers: where it goes and its data. A small
// entry comes compressed and its writer decodes it before anything is
// created; a large one comes through `data`, which the reader may still be
// decoding.
struct EntryFileJob {
  EntryFile file;
  std::unique_ptr<CompressedEntry> compressed;
  EntryData data;
};

// A few threads that decode small entries and create, write, stamp and
// close the files of one extraction while the reader takes the next entries
// out of the archive. Creating and closing a file cost far more than
// decoding a small one (on Windows the close is also where real-time
// scanners look at the file), so several of them run at once.
//
// The pool keeps the outcome of every entry by index, and the reader tells
// it about the entries it handles itself (folders, refused names), so that
// the run is judged in archive order:
//  - after a failure that stops the run, no further file is started, and a
//    file that would replace an existing one is put in place only when
//    every earlier entry has succeeded;
//  - the first stopping failure in archive order is the run's failure.
class EntryWriterPool {
 public:
  // stopsRun(index): whether a failure of that entry ends the run.
  EntryWriterPool(int writerCount, int entryCount, LinkCheck& links,
                  std::function<bool(int index)> stopsRun);
  ~EntryWriterPool();  // waits for the files in hand, starts no more
  EntryWriterPool(const EntryWriterPool&) = delete;
  EntryWriterPool& operator=(const EntryWriterPool&) = delete;

  // Queues a file in archive order; a writer takes it as soon as one is free.
  void Submit(std::shared_ptr<EntryFileJob> job);
  // Outcomes of entries handled without a writer.
  void Succeeded(int index) { Record(index, Outcome::kDone); }
  void Failed(int index) { Record(index, Outcome::kFailed); }
  // Entries [first, end) that this extraction leaves to another.
  void PassedOver(int first, int end);

  // True once an entry has failed in a way that ends the run.
  bool Stopped();
  // Waits until every queued file is written or given up.
  void WaitIdle();
  // The lowest index whose failure ends the run, or -1.
  int FirstStoppingFailure();
  // Whether the entry at index is finished and succeeded.
  bool IsDone(int index);
  // Entries up to (excluding) this index are all finished, one way or another.
  int FinishedBefore();
  // The files that this run created new, for entries after `index`.
  std::vector<std::wstring> NewFilesAfter(int index);

 private:
  enum class Outcome : unsigned char { kPending, kDone, kFailed, kWithdrawn };

  void Record(int index, Outcome outcome);
  void RecordLocked(int index, Outcome outcome);
  void Work();
  bool MayReplace(int index);

  LinkCheck& links_;
  const std::function<bool(int)> stopsRun_;
  SlimLock lock_;
  SlimCondition changed_;
  std::deque<std::shared_ptr<EntryFileJob>> queue_;
  std::vector<Outcome> outcomes_;
  // New files of entries that a later-found failure could still take back:
  // only entries after every finished one.
  std::map<int, std::wstring> created_;
  int finishedBefore_ = 0;
  int firstStop_ = -1;
  int busy_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};
