/*
 * Adapts a toolkit window to the interface the scroll helper works on, and feeds that window's
 * size, scroll and wheel events into the helper. BindScrollHelper attaches the adapter first, so
 * the helper has its window before an event can arrive. The handlers keep a reference to the
 * helper and are not unbound here, so the helper must outlive the window's events.
 */
#include "ui/controls/kScrollHelper.h"

#include <algorithm>
#include <wx/event.h>
#include <wx/settings.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace {

int Orientation(IScrollWindow::Bar bar)
{
  return bar == IScrollWindow::Bar::kHorizontal ? wxHORIZONTAL : wxVERTICAL;
}

// A toolkit window's scroll bars: a range of maximum + 1, the page as the thumb; no page hides the bar.
class WxScrollWindow : public IScrollWindow {
public:
  explicit WxScrollWindow(wxWindow& window) : m_window(&window) {}
  // The other methods use the window without a check, so ask this first.
  bool IsWindow() const override { return m_window && !m_window->IsBeingDeleted(); }
  wxSize ClientSize() const override { return m_window->GetClientSize(); }
  wxSize WindowSize() const override { return m_window->GetSize(); }
  int VerticalBarWidth() const override { return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_window); }
  int HorizontalBarHeight() const override { return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_window); }
  ScrollBarState GetBar(Bar bar) const override
  {
    // Undoes the + 1 of SetBar: a maximum of 99 is set as range 100 and read back as 99. A hidden
    // bar has range 0, which the max keeps from becoming -1.
    const int orientation = Orientation(bar);
    return {std::max(0, m_window->GetScrollRange(orientation) - 1), m_window->GetScrollThumb(orientation),
            m_window->GetScrollPos(orientation)};
  }
  void SetBar(Bar bar, const ScrollBarState& state) override
  {
    if (state.page > 0)
      m_window->SetScrollbar(Orientation(bar), state.position, state.page, state.maximum + 1, true);
    else
      m_window->SetScrollbar(Orientation(bar), 0, 0, 0, true);
  }
  void ScrollContent(int dx, int dy) override { m_window->ScrollWindow(dx, dy); }

private:
  // Becomes null when the window is destroyed, since the shared adapter may live longer.
  wxWeakRef<wxWindow> m_window;
};

// The toolkit's scroll event types as the helper's scroll codes; -1 for the others.
int ScrollCode(wxEventType type)
{
  // The toolkit assigns its event types at run time, so they cannot be the labels of a switch.
  if (type == wxEVT_SCROLLWIN_LINEUP)
    return kScrollHelper::kLineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN)
    return kScrollHelper::kLineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP)
    return kScrollHelper::kPageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN)
    return kScrollHelper::kPageDown;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE)
    return kScrollHelper::kThumbPosition;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK)
    return kScrollHelper::kThumbTrack;
  return -1;
}

}  // namespace

std::shared_ptr<IScrollWindow> MakeScrollWindow(wxWindow& window)
{
  return std::make_shared<WxScrollWindow>(window);
}

void BindScrollHelper(wxWindow& window, kScrollHelper& helper)
{
  helper.AttachWnd(MakeScrollWindow(window));
  window.Bind(wxEVT_SIZE, [&helper](wxSizeEvent& event) {
    helper.OnSize(event.GetSize().x, event.GetSize().y);
    // Lets the window's other size handling, such as its layout, run as well.
    event.Skip();
  });
  const auto scrolled = [&helper](wxScrollWinEvent& event) {
    const int code = ScrollCode(event.GetEventType());
    if (code < 0)
      return;
    // The position only means something for the two thumb codes; the line and page codes are
    // steps.
    if (event.GetOrientation() == wxHORIZONTAL)
      helper.OnHScroll(static_cast<UINT>(code), event.GetPosition());
    else
      helper.OnVScroll(static_cast<UINT>(code), event.GetPosition());
  };
  // The list holds plain type values, so the tag gives Bind back the event class the handler
  // takes.
  for (const wxEventType type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                                 wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_THUMBTRACK})
    window.Bind(wxEventTypeTag<wxScrollWinEvent>(type), scrolled);
  // The rotation is scaled to 120 a notch, multiplying first so part of a notch survives: 15 of a
  // 30-unit notch gives 60. A notch size of 0 gives 0 and avoids the division.
  window.Bind(wxEVT_MOUSEWHEEL, [&helper](wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
      event.Skip();
      return;
    }
    // The toolkit gives the notch's size and the lines a notch scrolls, or that it scrolls a page.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelRotation() * 120 / event.GetWheelDelta() : 0;
    const int lines = event.IsPageScroll() ? kScrollHelper::kWheelPageScroll : event.GetLinesPerAction();
    // A turn the helper does not use is passed on to other handlers.
    if (!helper.OnMouseWheel(delta, lines))
      event.Skip();
  });
}
