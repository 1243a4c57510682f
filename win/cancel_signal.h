#pragma once
#include <windows.h>

#include "win/unique_handle.h"

namespace win {

// A one-way stop request shared by the thread that asks and the thread that
// works: a manual-reset event, so a worker can both poll it between steps
// and sleep on it in pauses that must end early when it is raised.
class CancelSignal {
 public:
  CancelSignal() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  CancelSignal(const CancelSignal&) = delete;
  CancelSignal& operator=(const CancelSignal&) = delete;

  void Raise() { SetEvent(event_.get()); }
  bool IsRaised() const { return WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0; }
  // Sleeps up to `milliseconds`; true when the signal was raised meanwhile.
  bool WaitFor(DWORD milliseconds) const {
    return WaitForSingleObject(event_.get(), milliseconds) == WAIT_OBJECT_0;
  }

 private:
  UniqueHandle event_;
};

}  // namespace win
