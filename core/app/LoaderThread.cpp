/*
 * Joins the thread under a mutex, so concurrent waiters never join it twice.
 */
#include "core/app/LoaderThread.h"

LoaderThread::LoaderThread(std::function<void()> body) : m_thread(std::move(body)) {}

LoaderThread::~LoaderThread()
{
  LoaderThread::Wait();
}

void LoaderThread::Wait()
{
  std::lock_guard lock(m_joinMutex);
  if (m_thread.joinable())
    m_thread.join();
}
