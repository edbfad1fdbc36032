// The windows the objects of a host run open, on the toolkit's main loop (quenda-host --gui): a picture
// of the window shown last once it has painted, and closing it as its close box does.

#include "HostSession.h"
#include "com/interfaces/HResult.h"

#include <chrono>
#include <functional>
#include <optional>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a window may take to paint or to close before the host gives up on it.
constexpr auto kWindowWait = std::chrono::seconds(20);
// A window counts as painted once none of its parts has painted again for this long: the first paint
// lays out the frame, and its views paint their contents after it.
constexpr auto kPaintQuiet = std::chrono::milliseconds(300);

// The top-level window shown last, or null when none is shown.
wxTopLevelWindow* LastShownWindow()
{
  for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
    auto* window = wxDynamicCast(node->GetData(), wxTopLevelWindow);
    if (window && window->IsShown() && !window->IsBeingDeleted())
      return window;
  }
  return nullptr;
}

bool IsOpen(const wxWindow* window)
{
  return wxTopLevelWindows.Find(const_cast<wxWindow*>(window)) != nullptr;
}

// Notes when the top-level window or any window inside it last painted, while it watches.
class PaintWatch : public wxEventFilter {
public:
  explicit PaintWatch(const wxWindow& top) : m_top(top) { wxEvtHandler::AddFilter(this); }
  ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  int FilterEvent(wxEvent& event) override
  {
    if (event.GetEventType() == wxEVT_PAINT) {
      const auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
      if (window && wxGetTopLevelParent(const_cast<wxWindow*>(window)) == &m_top)
        m_lastPaint = Clock::now();
    }
    return Event_Skip;
  }

  // Whether the window has painted and has since stayed quiet.
  bool Settled() const { return m_lastPaint && Clock::now() - *m_lastPaint >= kPaintQuiet; }

private:
  const wxWindow& m_top;
  std::optional<Clock::time_point> m_lastPaint;
};

// Runs a main loop of the toolkit until `done` holds or the wait is over; whether it holds.
bool RunUntil(const std::function<bool()>& done)
{
  wxGUIEventLoop loop;
  wxTimer timer;
  const Clock::time_point end = Clock::now() + kWindowWait;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done() || Clock::now() > end)
      loop.Exit();
  });
  timer.Start(20);
  loop.Run();
  timer.Stop();
  return done();
}

bool ToolkitRuns()
{
  return wxTheApp && wxTheApp->IsMainLoopRunning();
}

}  // namespace

bool HostSession::SaveWindowPicture(const std::string& path)
{
  if (!ToolkitRuns())
    return Fail(E_UNEXPECTED, "no window toolkit runs (quenda-host --gui)");
  wxTopLevelWindow* window = LastShownWindow();
  if (!window)
    return Fail(E_FAIL, "no window is shown");
  const PaintWatch watch(*window);
  window->Refresh();
  if (!RunUntil([&] { return !IsOpen(window) || watch.Settled(); }) || !IsOpen(window))
    return Fail(E_FAIL, "the window did not paint");
  // GTK paints only inside its paint handlers: the picture is what the screen shows of the window,
  // clipped to the screen.
  const wxRect area = window->GetScreenRect().Intersect(wxDisplay(window).GetGeometry());
  if (area.IsEmpty())
    return Fail(E_FAIL, "the window lies off the screen");
  wxBitmap bitmap(area.GetSize(), 24);
  {
    wxScreenDC screen;
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  if (!bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG))
    return Fail(E_ACCESSDENIED, "cannot write " + path);
  out_ << "picture " << area.width << "x" << area.height << " " << path << std::endl;
  return true;
}

bool HostSession::CloseWindow()
{
  if (!ToolkitRuns())
    return Fail(E_UNEXPECTED, "no window toolkit runs (quenda-host --gui)");
  wxTopLevelWindow* window = LastShownWindow();
  if (!window)
    return Fail(E_FAIL, "no window is shown");
  const std::string title = window->GetTitle().utf8_string();
  window->Close();
  if (!RunUntil([&] { return !IsOpen(window); }))
    return Fail(E_FAIL, "the window \"" + title + "\" stayed open");
  out_ << "closed window " << title << std::endl;
  return true;
}
