#pragma once
// Counts the events of one type that reach a top-level window or any window inside it, while it
// watches: the host's window steps wait on what the toolkit hands the window (its paints, a click's
// release) rather than on time.

#include <cstddef>
#include <wx/event.h>
#include <wx/window.h>

class HostEventWatch : public wxEventFilter {
public:
  HostEventWatch(const wxWindow& top, wxEventType type) : m_top(top), m_type(type) { wxEvtHandler::AddFilter(this); }
  ~HostEventWatch() override { wxEvtHandler::RemoveFilter(this); }
  HostEventWatch(const HostEventWatch&) = delete;
  HostEventWatch& operator=(const HostEventWatch&) = delete;

  int FilterEvent(wxEvent& event) override
  {
    if (event.GetEventType() == m_type) {
      const auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
      if (window && wxGetTopLevelParent(const_cast<wxWindow*>(window)) == &m_top)
        ++m_count;
    }
    return Event_Skip;
  }

  std::size_t Count() const { return m_count; }

private:
  const wxWindow& m_top;
  wxEventType m_type;
  std::size_t m_count = 0;
};
