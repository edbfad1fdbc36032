#include "wx/MessageEvent.h"

wxDEFINE_EVENT(EVT_POSTED_MESSAGE, MessageEvent);

MessageEvent::MessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
    : wxEvent(wxID_ANY, EVT_POSTED_MESSAGE), m_message(message), m_wParam(wParam), m_lParam(lParam)
{}
