#include "core/base/SyncCondition.h"

SyncCondition& SyncCondition::Instance()
{
  static SyncCondition instance;
  return instance;
}

bool SyncCondition::Init()
{
  const std::lock_guard<std::mutex> guard(m_callGuard);
  if (m_callUnderWay)
    return true;
  m_callUnderWay = true;
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_waiters = 0;
  m_wakeups = 0;
  return false;
}

void SyncCondition::Destroy()
{
  const std::lock_guard<std::mutex> guard(m_callGuard);
  m_callUnderWay = false;
}

void SyncCondition::Lock()
{
  m_mutex.lock();
}

void SyncCondition::Unlock()
{
  m_mutex.unlock();
}

bool SyncCondition::Wait(std::chrono::milliseconds limit)
{
  // The caller holds the mutex: adopt it for the wait and hand it back held.
  std::unique_lock<std::mutex> lock(m_mutex, std::adopt_lock);
  ++m_waiters;
  const bool woken = m_wake.wait_for(lock, limit, [this] { return m_wakeups > 0; });
  if (woken)
    --m_wakeups;
  --m_waiters;
  lock.release();
  return !woken;
}

void SyncCondition::Signal()
{
  // Only as many wake-ups as waiters: a spare one would end a later wait without an answer.
  if (m_wakeups >= m_waiters)
    return;
  ++m_wakeups;
  m_wake.notify_one();
}
