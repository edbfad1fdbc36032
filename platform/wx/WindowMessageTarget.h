#pragma once
// The message target of a window: posted messages become MessageEvents queued to the window's event
// handler and handled on the main thread. A window holds one as a member, so it stops accepting
// messages as soon as the window is being destroyed; a message queued but not yet handled at that
// moment is dropped with the window, as a posted message to a destroyed window is.

#include "afx/MessageTarget.h"

class wxEvtHandler;

class WindowMessageTarget : public MessageTarget {
public:
  explicit WindowMessageTarget(wxEvtHandler& handler);
  ~WindowMessageTarget() override;

protected:
  void Enqueue(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
  wxEvtHandler& m_handler;
};
