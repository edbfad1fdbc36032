#include "wx/WindowMessageTarget.h"

#include "wx/MessageEvent.h"

WindowMessageTarget::WindowMessageTarget(wxEvtHandler& handler)
  : m_handler(handler)
{
}

WindowMessageTarget::~WindowMessageTarget()
{
  Unregister();
}

void WindowMessageTarget::Enqueue(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // Safe from any thread: the toolkit takes ownership of the event and wakes the main loop.
  wxQueueEvent(&m_handler, new MessageEvent(msg, wParam, lParam));
}
