#pragma once
#include <windows.h>

#include <mutex>
#include <string>

#include "win/unique_handle.h"

// The log of one run, for the person who has to find out what happened:
// UTF-8, one line per step ("time  step  outcome  detail"), each line handed
// to the system as it is written, so a crash or a kill leaves every line
// before it readable. A log that cannot be written is simply not written:
// it never stops the installation.
class RunLog {
 public:
  RunLog() = default;
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // Creates (or replaces) the file; false when it cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_.valid(); }
  const std::string& path() const { return path_; }

  // Texts are in the system's ANSI code page; any thread may write.
  void Write(const std::string& step, const std::string& outcome, const std::string& detail);

 private:
  std::mutex mutex_;
  win::UniqueHandle file_;
  std::string path_;
};

// %TEMP%\CorvantaTransferSetup_<yyyymmdd_hhmmss>.log for a run started at `now`.
std::string DefaultLogPath(const std::string& temporaryFolder, const SYSTEMTIME& now);

// An address as it may be logged: without its query or fragment, which can
// carry tokens.
std::string LoggableAddress(const std::string& address);
