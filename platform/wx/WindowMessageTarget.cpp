#include "wx/WindowMessageTarget.h"

#include "wx/MessageEvent.h"

WindowMessageTarget::WindowMessageTarget(wxEvtHandler& handler) : m_handler(handler) {}

WindowMessageTarget::~WindowMessageTarget()
{
  Unregister();
}

void WindowMessageTarget::Enqueue(UINT msg, WPARAM wParam, LPARAM lParam)
{
  {
    std::lock_guard lock(m_queue->mutex);
    m_queue->messages.push_back({msg, wParam, lParam});
  }
  // One wake-up per message, safe from any thread; wake-ups die with the handler, never after it.
  m_handler.CallAfter([&handler = m_handler, queue = m_queue] { DeliverNext(handler, *queue); });
}

std::vector<PostedMessage> WindowMessageTarget::TakePending(UINT msg)
{
  // The wake-ups of taken messages find the queue shorter and deliver nothing extra.
  std::lock_guard lock(m_queue->mutex);
  return TakeFromQueue(m_queue->messages, msg);
}

void WindowMessageTarget::DeliverNext(wxEvtHandler& handler, Queue& queue)
{
  PostedMessage next;
  {
    std::lock_guard lock(queue.mutex);
    if (queue.messages.empty())
      return;
    next = queue.messages.front();
    queue.messages.pop_front();
  }
  MessageEvent event(next.msg, next.wParam, next.lParam);
  handler.ProcessEvent(event);
}
