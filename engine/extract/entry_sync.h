#pragma once
#include <windows.h>

// A lock and a condition for the extraction's threads, on the system's slim
// reader/writer lock and condition variable. They wait in user mode (under
// Wine on a futex); the C++ library's portable ones (winpthreads) wait on
// kernel semaphores, and under Wine every such wait and wake is a round
// trip to its server, which is already the busiest part of an extraction.
class SlimLock {
 public:
  SlimLock() = default;
  SlimLock(const SlimLock&) = delete;
  SlimLock& operator=(const SlimLock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  SRWLOCK* get() { return &lock_; }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

class SlimCondition {
 public:
  SlimCondition() = default;
  SlimCondition(const SlimCondition&) = delete;
  SlimCondition& operator=(const SlimCondition&) = delete;

  // Waits, with `lock` held, until ready() is true.
  template <typename Ready>
  void Wait(SlimLock& lock, Ready ready) {
    while (!ready()) SleepConditionVariableSRW(&condition_, lock.get(), INFINITE, 0);
  }
  void WakeAll() { WakeAllConditionVariable(&condition_); }

 private:
  CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};
