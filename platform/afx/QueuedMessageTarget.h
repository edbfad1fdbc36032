#pragma once
// A message target for model threads and tests: posted messages wait in a queue until the owner calls
// Pump or WaitAndPump, which deliver them to the handler on the calling thread, in posting order.

#include "afx/MessageTarget.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class QueuedMessageTarget : public MessageTarget {
public:
  using Handler = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;

  explicit QueuedMessageTarget(Handler handler);
  // Messages still queued are dropped undelivered; pump first when they carry heap blocks.
  ~QueuedMessageTarget() override;

  // Delivers every message queued so far (not those posted by the handler meanwhile); returns how many.
  std::size_t Pump();
  // Waits up to `timeout` for at least one message, then pumps. Returns how many were delivered.
  std::size_t WaitAndPump(std::chrono::milliseconds timeout);
  std::size_t Pending() const;

protected:
  void Enqueue(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };

  Handler m_handler;
  mutable std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::deque<Message> m_queue;
};
