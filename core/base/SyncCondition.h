#pragma once
// The wait of a thread that blocks until another thread hands it an answer. The caller owns an
// answer-pending flag that is tested and changed only while the mutex is held:
//   caller:    Init; set the flag; send the request; Lock; while the flag is set: Wait (give up when it
//              fails); Unlock; Destroy; take the answer.
//   answerer:  store the answer; Lock; clear the flag; Signal; Unlock.
// An answer that arrives before the caller waits is not lost: the caller finds the flag cleared. The
// mutex exists with the object, so an answer can never lock something not yet made. Results are
// "true = failure". The thread that delivers the answer must never wait here.

#include <chrono>
#include <condition_variable>
#include <mutex>

class SyncCondition {
public:
  static constexpr std::chrono::milliseconds kDefaultWaitLimit{10000};

  SyncCondition() = default;
  SyncCondition(const SyncCondition&) = delete;
  SyncCondition& operator=(const SyncCondition&) = delete;

  // The module's one condition: one synchronous call at a time.
  static SyncCondition& Instance();

  // Prepares a call: no waiters. Fails while another call is under way, which it leaves alone.
  bool Init();
  // Ends the call that Init began.
  void Destroy();

  void Lock();
  void Unlock();
  // Called holding the mutex; returns holding it in every outcome. Fails when no Signal came within
  // the limit.
  bool Wait(std::chrono::milliseconds limit = kDefaultWaitLimit);
  // Called holding the mutex; wakes one waiter when there is any. A signal nobody waits for is not
  // kept: a later Wait waits for the next one.
  void Signal();

private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::mutex m_callGuard;
  bool m_callUnderWay = false;
  // Both guarded by m_mutex: threads inside Wait, and wake-ups handed to them not yet taken.
  int m_waiters = 0;
  int m_wakeups = 0;
};
