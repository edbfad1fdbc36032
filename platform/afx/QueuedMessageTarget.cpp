/*
 * Queues posted messages on any thread and delivers them on the thread that pumps. Enqueue appends
 * under m_mutex, while Pump swaps the whole queue out and calls the handler with the mutex
 * released, so the handler can cause further posts without a deadlock.
 */
#include "afx/MessageTarget.h"

#include <utility>

QueuedMessageTarget::QueuedMessageTarget(Handler handler) : m_handler(std::move(handler)) {}

QueuedMessageTarget::~QueuedMessageTarget()
{
  // Left to the base destructor, this would come after m_queue and m_mutex are gone.
  Unregister();
}

void QueuedMessageTarget::Enqueue(UINT msg, WPARAM wParam, LPARAM lParam)
{
  {
    std::lock_guard lock(m_mutex);
    m_queue.push_back({msg, wParam, lParam});
  }
  m_arrived.notify_all();
  if (m_arrivalHook)
    m_arrivalHook();
}

std::vector<PostedMessage> QueuedMessageTarget::TakePending(UINT msg)
{
  std::lock_guard lock(m_mutex);
  return TakeFromQueue(m_queue, msg);
}

std::size_t QueuedMessageTarget::Pump()
{
  std::deque<PostedMessage> batch;
  {
    std::lock_guard lock(m_mutex);
    batch.swap(m_queue);
  }
  std::size_t delivered = 0;
  try {
    for (const PostedMessage& message : batch) {
      // Counted before the call so that a failing message is not requeued: if the second of three
      // throws, only the third goes back.
      ++delivered;
      m_handler(message.msg, message.wParam, message.lParam);
    }
  } catch (...) {
    // The messages behind the failed one stay queued, ahead of any posted meanwhile.
    std::lock_guard lock(m_mutex);
    m_queue.insert(m_queue.begin(), batch.begin() + static_cast<std::ptrdiff_t>(delivered), batch.end());
    throw;
  }
  return delivered;
}

std::size_t QueuedMessageTarget::WaitAndPump(std::chrono::milliseconds timeout)
{
  {
    std::unique_lock lock(m_mutex);
    m_arrived.wait_for(lock, timeout, [this] { return !m_queue.empty(); });
  }
  return Pump();
}

std::size_t QueuedMessageTarget::Pending() const
{
  std::lock_guard lock(m_mutex);
  return m_queue.size();
}
