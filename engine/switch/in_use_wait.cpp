#include "engine/switch/in_use_wait.h"

#include <algorithm>
#include <utility>

namespace {

// Scanners hold a freshly written executable for a few seconds and up to
// about twenty on a slow disk or a large file; the product's own handles
// close within a few seconds of its end. Thirty seconds rides out both with
// room to spare, while the progress page says what it waits for; a holder
// that outlasts it is a program the user has open, and further waiting only
// keeps the user from learning which one.
constexpr DWORD kInUseBoundMs = 30000;
// A scanner that has only just opened a file is often done within a tenth
// of a second; the pause doubles from there.
constexpr DWORD kFirstPauseMs = 100;
// Longer pauses would let a holder that let go wait unnoticed.
constexpr DWORD kLongestPauseMs = 4000;

}  // namespace

bool IsInUseRefusal(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

InUseWait::InUseWait(std::string what, const win::CancelSignal* stop, InUseListener listener)
    : what_(std::move(what)),
      stop_(stop),
      listener_(std::move(listener)),
      start_(GetTickCount64()),
      nextPauseMs_(kFirstPauseMs) {}

DWORD InUseWait::elapsedMs() const { return static_cast<DWORD>(GetTickCount64() - start_); }

InUseVerdict InUseWait::AfterRefusal(DWORD error) {
  ++attempts_;
  const DWORD elapsed = elapsedMs();
  const DWORD left = elapsed < kInUseBoundMs ? kInUseBoundMs - elapsed : 0;
  // The last pause ends at the bound, so the final attempt is made there.
  const DWORD pause = std::min(nextPauseMs_, left);
  if (listener_) listener_({what_, attempts_, error, elapsed, pause});
  if (pause == 0) return InUseVerdict::kBoundReached;
  nextPauseMs_ = std::min(nextPauseMs_ * 2, kLongestPauseMs);
  if (stop_ ? stop_->WaitFor(pause) : (Sleep(pause), false)) return InUseVerdict::kStopped;
  return InUseVerdict::kTryAgain;
}

InUseResult RetryWhileInUse(const std::string& what, const std::function<DWORD()>& step,
                            const win::CancelSignal* stop, const InUseListener& listener,
                            DWORD& lastError) {
  InUseWait wait(what, stop, listener);
  for (;;) {
    lastError = step();
    if (lastError == ERROR_SUCCESS) return InUseResult::kDone;
    if (!IsInUseRefusal(lastError)) return InUseResult::kFailed;
    switch (wait.AfterRefusal(lastError)) {
      case InUseVerdict::kTryAgain: break;
      case InUseVerdict::kBoundReached: return InUseResult::kStillInUse;
      case InUseVerdict::kStopped: return InUseResult::kStopped;
    }
  }
}
