#pragma once
// Posted messages without a window toolkit. Every target registers itself under an id that is never
// reused, so a sender on any thread can post by id and learn whether the target still exists; the
// window layer implements the queueing over its own event loop.

#include "afx/WinTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

using TargetId = std::uint64_t;  // never reused within a process; 0 means none

// A message as it waits in a target's queue.
struct PostedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class MessageTarget {
public:
  virtual ~MessageTarget();  // unregisters if the derived class has not already
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;

  TargetId Id() const { return m_id; }

protected:
  MessageTarget();

  // Called by PostMessage, from any thread, while the registry is locked: queue the message for
  // delivery on the target's own thread and return at once.
  virtual void Enqueue(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

  // Called by TakeMessages and DropMessages while the registry is locked: take every queued,
  // undelivered message of this number out of the queue, in posting order.
  virtual std::vector<PostedMessage> TakePending(UINT msg) = 0;

  // Derived destructors call this first; no Enqueue runs after it returns. Calling it twice is harmless.
  void Unregister();

private:
  friend bool PostMessage(TargetId target, UINT msg, WPARAM wParam, LPARAM lParam);
  friend std::vector<PostedMessage> TakeMessages(TargetId target, UINT msg);

  const TargetId m_id;
};

// Posts to a live target. False when the target is gone (or `target` is 0): the sender keeps (and frees)
// any heap block it passed in wParam/lParam. True hands such a block to the receiver.
bool PostMessage(TargetId target, UINT msg, WPARAM wParam, LPARAM lParam);

// Takes every message of this number still waiting for the target out of its queue and hands them
// back in posting order, so the caller frees the heap blocks they carry; none for a gone target or 0.
std::vector<PostedMessage> TakeMessages(TargetId target, UINT msg);

// Removes every message of this number still waiting for the target; nothing for a gone target or 0.
// Heap blocks they carry are not freed: flush only messages that carry none (else TakeMessages).
void DropMessages(TargetId target, UINT msg);

// Takes the messages of this number out of a queue, in order.
std::vector<PostedMessage> TakeFromQueue(std::deque<PostedMessage>& queue, UINT msg);

// True while a target with this id is registered. A later PostMessage may still fail.
bool IsTargetAlive(TargetId target);

// A target for model threads and tests: posted messages wait in a queue until the owner calls Pump or
// WaitAndPump, which deliver them to the handler on the calling thread, in posting order.
class QueuedMessageTarget : public MessageTarget {
public:
  using Handler = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;

  explicit QueuedMessageTarget(Handler handler);
  // Messages still queued are dropped undelivered; pump first when they carry heap blocks.
  ~QueuedMessageTarget() override;

  // Delivers every message queued so far (not those posted by the handler meanwhile); returns how many.
  // When the handler throws, the messages behind the failing one stay queued and the exception passes on.
  std::size_t Pump();
  // Waits up to `timeout` for at least one message, then pumps. Returns how many were delivered.
  std::size_t WaitAndPump(std::chrono::milliseconds timeout);
  std::size_t Pending() const;
  // `hook` runs after each message is queued, on the posting thread while the registry of targets is
  // locked: it may schedule a Pump on the owner's thread, but never post or pump itself. Set it before
  // the target's id is handed out.
  void SetArrivalHook(std::function<void()> hook) { m_arrivalHook = std::move(hook); }

protected:
  void Enqueue(UINT msg, WPARAM wParam, LPARAM lParam) override;
  std::vector<PostedMessage> TakePending(UINT msg) override;

private:
  Handler m_handler;
  std::function<void()> m_arrivalHook;
  mutable std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::deque<PostedMessage> m_queue;
};
