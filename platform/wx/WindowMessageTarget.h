#pragma once
// The message target of a window: posted messages wait in the target's own queue and are handed to the
// window's event handler as MessageEvents on the main thread, in posting order. A window holds one as
// a member, so it stops accepting messages as soon as the window is being destroyed; a message queued
// but not yet handled at that moment is dropped with the window, as a posted message to a destroyed
// window is.

#include "afx/MessageTarget.h"

#include <deque>
#include <memory>
#include <mutex>

class wxEvtHandler;

class WindowMessageTarget : public MessageTarget {
public:
  explicit WindowMessageTarget(wxEvtHandler& handler);
  ~WindowMessageTarget() override;

protected:
  void Enqueue(UINT msg, WPARAM wParam, LPARAM lParam) override;
  std::vector<PostedMessage> TakePending(UINT msg) override;

private:
  // Shared with the wake-ups queued to the handler, which may outlive this target.
  struct Queue {
    std::mutex mutex;
    std::deque<PostedMessage> messages;
  };

  static void DeliverNext(wxEvtHandler& handler, Queue& queue);

  wxEvtHandler& m_handler;
  std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
};
