/*
 * Defines the posted-message event and hands a message synchronously to the windows below a root.
 */
#include "wx/MessageEvent.h"

#include <deque>
#include <wx/window.h>

wxDEFINE_EVENT(EVT_POSTED_MESSAGE, MessageEvent);

MessageEvent::MessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
    : wxEvent(wxID_ANY, EVT_POSTED_MESSAGE), m_message(message), m_wParam(wParam), m_lParam(lParam)
{}

void SendMessageToDescendants(wxWindow& root, UINT message, WPARAM wParam, LPARAM lParam)
{
  std::deque<wxWindow*> pending(root.GetChildren().begin(), root.GetChildren().end());
  while (!pending.empty()) {
    wxWindow* window = pending.front();
    pending.pop_front();
    MessageEvent event(message, wParam, lParam);
    window->GetEventHandler()->ProcessEvent(event);
    // Children join the end of the queue: for A with child A1 and a sibling B, the order is A, B,
    // A1.
    pending.insert(pending.end(), window->GetChildren().begin(), window->GetChildren().end());
  }
}
