#pragma once
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/extract/entry_data.h"
#include "engine/extract/entry_folders.h"
#include "engine/extract/entry_link_check.h"
#include "engine/extract/entry_writer_pool.h"
#include "engine/extract/unzip_hooks.h"
#include "engine/extract/zip_reader.h"

// Extracts the entries of an open archive in archive order as a pipeline:
// this thread checks each entry, makes its folders and decodes its data;
// a small pool of writers creates, writes, stamps and closes the files.
// Decoded data in flight is bounded, and large entries stream through in
// pieces. The outcome is the one of extracting the entries one after the
// other: the first entry in archive order whose failure ends the run
// decides, nothing after it stays on disk, and folders exist before the
// files in them.
class EntryExtraction {
 public:
  // stopsRun(index): whether a failure of that entry ends the extraction.
  EntryExtraction(ZipReader& reader, int entryCount, const UnzipHooks& hooks,
                  std::function<bool(int index)> stopsRun);

  // Extracts entry `index` under its reduced name: a folder at once, a file
  // through the writers. Entries come in archive order.
  void Extract(int index, const std::string& name);
  // Leaves the entries [first, end) out (another pass extracts them), in
  // their turn.
  void PassOver(int first, int end);
  // True once an entry has failed in a way that ends the extraction.
  bool Stopped() { return pool_.Stopped(); }
  // Waits for the writers, removes what was written for entries after the
  // failure that ends the extraction, and returns that entry's index, or -1.
  int Finish();

 private:
  bool ExtractFolder(int index, const std::wstring& relativePath);
  bool ExtractFile(int index, const EntryPlan& plan);
  bool EnsureFolders(int index, const std::wstring& relativeFolders);
  bool NamesFileOfRun(const std::wstring& relativeFolders) const;
  void ReportWritten();
  void TakeBackAfter(int failedIndex);

  ZipReader& reader_;
  const UnzipHooks& hooks_;
  LinkCheck links_;
  MemoryBudget budget_;
  EntryFolders folders_;
  // Upper-cased relative paths of the files handed to the writers.
  std::unordered_set<std::wstring> filesOfRun_;
  std::vector<std::pair<int, std::wstring>> createdFolders_;  // entry index, full path
  std::deque<std::pair<int, std::string>> unreported_;        // for hooks_.entryWritten
  EntryWriterPool pool_;  // last: its writers use the members above
};
