#pragma once
// A posted message as a wx event: the message number and its two word-sized arguments, delivered on
// the main thread to the window that a WindowMessageTarget serves. Handlers bind EVT_POSTED_MESSAGE.

#include "afx/WinTypes.h"

#include <wx/event.h>

class MessageEvent : public wxEvent {
public:
  MessageEvent(UINT message, WPARAM wParam, LPARAM lParam);

  UINT Message() const { return m_message; }
  WPARAM WParam() const { return m_wParam; }
  LPARAM LParam() const { return m_lParam; }

  wxEvent* Clone() const override { return new MessageEvent(*this); }

private:
  UINT m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
};

wxDECLARE_EVENT(EVT_POSTED_MESSAGE, MessageEvent);

class wxWindow;

// Delivers the message at once to every window below `root` (not to `root`), breadth first in the
// order of the windows' child lists.
void SendMessageToDescendants(wxWindow& root, UINT message, WPARAM wParam, LPARAM lParam);
