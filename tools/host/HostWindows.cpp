// The windows the objects of a host run open, on the toolkit's main loop (quenda-host --gui): a picture
// of the window shown last once it has painted all it shows, and closing it as its close box does.

#include "HostEventWatch.h"
#include "HostSession.h"
#include "HostWindowLookup.h"
#include "com/interfaces/HResult.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>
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
// Longer than the toolkit's frame clock holds back a layout or a paint it was asked for (a frame is
// about 17 ms at 60 a second): by then a deferred frame is due, its source pending, and a round runs it.
constexpr auto kFrameInterval = std::chrono::milliseconds(50);
// The pause between quiet rounds, so that waiting for a deferred frame does not spin.
constexpr auto kRoundPause = std::chrono::milliseconds(2);

// What one round of the settling loop found the window doing.
enum class Round {
  Busy,   // something was handled, painted or asked for more idle time
  Quiet,  // nothing was pending, nothing painted and the idle pass asked for nothing more
};

// One round: an idle pass (the editor frame opens its scene from its first one), the window's pending
// paints done at once (after a round trip to the display server, so that its exposures are queued),
// then every queued event handled.
Round RunRound(wxEventLoopBase& loop, wxWindow& window, const HostEventWatch& watch)
{
  const std::size_t paints = watch.Count();
  bool busy = loop.ProcessIdle();
  window.Update();
  while (loop.Pending()) {
    loop.Dispatch();
    busy = true;
  }
  return busy || watch.Count() != paints ? Round::Busy : Round::Quiet;
}

// Runs the toolkit's loop until the window has painted all it shows: it is repainted whole, then
// rounds run until the window has painted and no round has found anything to do for a frame's time.
// The wait is for the window's own work, done in these rounds however slowly the machine runs them:
// a quiet spell of the clock alone may end before the idle pass that fills the window has even run.
// False when the window closes or the rounds go on past the wait.
bool RunUntilPainted(wxWindow& window, const HostEventWatch& watch)
{
  wxEventLoopBase& loop = *wxEventLoopBase::GetActive();
  const Clock::time_point end = Clock::now() + kWindowWait;
  Clock::time_point lastBusy = Clock::now();
  window.Refresh();
  while (IsOpen(&window) && Clock::now() < end) {
    switch (RunRound(loop, window, watch)) {
    case Round::Busy:
      lastBusy = Clock::now();
      break;
    case Round::Quiet:
      if (watch.Count() > 0 && Clock::now() - lastBusy >= kFrameInterval)
        return true;
      std::this_thread::sleep_for(kRoundPause);
      break;
    }
  }
  return false;
}

}  // namespace

bool SettleWindow(wxWindow& window)
{
  const HostEventWatch watch(window, wxEVT_PAINT);
  return RunUntilPainted(window, watch) && IsOpen(&window);
}

bool RunUntil(const std::function<bool()>& done)
{
  wxGUIEventLoop loop;
  wxTimer timer;
  const Clock::time_point end = Clock::now() + kWindowWait;
  // A dialog the wait's own events open runs a loop of its own inside this one, whose timers tick too:
  // this loop ends once it is the one running again.
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (loop.IsRunning() && (done() || Clock::now() > end))
      loop.Exit();
  });
  timer.Start(20);
  loop.Run();
  timer.Stop();
  return done();
}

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

bool ToolkitRuns()
{
  return wxTheApp && wxTheApp->IsMainLoopRunning();
}

wxTopLevelWindow* HostSession::ShownWindow(bool painted)
{
  if (!ToolkitRuns()) {
    Fail(E_UNEXPECTED, "no window toolkit runs (quenda-host --gui)");
    return nullptr;
  }
  wxTopLevelWindow* window = LastShownWindow();
  if (!window) {
    Fail(E_FAIL, "no window is shown");
    return nullptr;
  }
  if (painted && !SettleWindow(*window)) {
    Fail(E_FAIL, "the window did not paint");
    return nullptr;
  }
  return window;
}

bool HostSession::SaveWindowPicture(const std::string& path)
{
  wxTopLevelWindow* window = ShownWindow(true);
  if (!window)
    return false;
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
  wxTopLevelWindow* window = ShownWindow(false);
  if (!window)
    return false;
  const std::string title = window->GetTitle().utf8_string();
  window->Close();
  if (!RunUntil([&] { return !IsOpen(window); }))
    return Fail(E_FAIL, "the window \"" + title + "\" stayed open");
  out_ << "closed window " << title << std::endl;
  return true;
}
