#include "afx/MessageTarget.h"

#include <utility>

QueuedMessageTarget::QueuedMessageTarget(Handler handler)
  : m_handler(std::move(handler))
{
}

QueuedMessageTarget::~QueuedMessageTarget()
{
  Unregister();
}

void QueuedMessageTarget::Enqueue(UINT msg, WPARAM wParam, LPARAM lParam)
{
  {
    std::lock_guard lock(m_mutex);
    m_queue.push_back({msg, wParam, lParam});
  }
  m_arrived.notify_all();
}

std::size_t QueuedMessageTarget::Pump()
{
  std::deque<Message> batch;
  {
    std::lock_guard lock(m_mutex);
    batch.swap(m_queue);
  }
  for (const Message& message : batch)
    m_handler(message.msg, message.wParam, message.lParam);
  return batch.size();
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
