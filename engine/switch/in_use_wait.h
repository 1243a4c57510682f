#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "win/cancel_signal.h"

// Whether a refusal of a rename or delete comes from another process that
// holds the entry open (a scanner reading a new file, an editor, the
// product still ending) and may pass if tried again. Every other error
// (a missing folder, a full disk) is final.
bool IsInUseRefusal(DWORD error);

// One refused attempt, as the wait reports it before pausing.
struct InUseAttempt {
  const std::string& what;  // the step that was refused
  int attempt;              // 1 for the first refusal
  DWORD error;
  DWORD elapsedMs;          // since the first attempt
  DWORD pauseMs;            // before the next attempt; 0 when the bound is reached
};
using InUseListener = std::function<void(const InUseAttempt&)>;

enum class InUseVerdict {
  kTryAgain,      // paused; the step may be tried again
  kBoundReached,  // the holder kept the entry for the whole bound
  kStopped,       // the stop signal was raised during the pause
};

// Rides out in-use refusals of one step: after each refusal it pauses a
// little longer than the last time, until the bound has passed since the
// step was first tried. A stop signal (may be null) ends a pause at once.
class InUseWait {
 public:
  InUseWait(std::string what, const win::CancelSignal* stop, InUseListener listener);

  // Called after the step was refused with an in-use error.
  InUseVerdict AfterRefusal(DWORD error);

  int attempts() const { return attempts_; }
  DWORD elapsedMs() const;

 private:
  const std::string what_;
  const win::CancelSignal* const stop_;
  const InUseListener listener_;
  const ULONGLONG start_;
  DWORD nextPauseMs_;
  int attempts_ = 0;
};

enum class InUseResult {
  kDone,
  kFailed,       // refused for a reason waiting does not cure
  kStillInUse,   // refused as in use for the whole bound
  kStopped,      // the stop signal was raised while waiting
};

// Runs `step` (ERROR_SUCCESS or the system's error) until it succeeds,
// fails finally, the bound passes or the stop signal is raised; the last
// error is left in lastError.
InUseResult RetryWhileInUse(const std::string& what, const std::function<DWORD()>& step,
                            const win::CancelSignal* stop, const InUseListener& listener,
                            DWORD& lastError);
