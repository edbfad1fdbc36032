#include "web/CefModalWait.h"

#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {
bool g_waiting = false;

// How often the nested loop looks at the condition and the clock.
constexpr int kPollMilliseconds = 5;
}  // namespace

CefModalWaitResult CefRunModalWait(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
  if (g_waiting)
    return CefModalWaitResult::AlreadyWaiting;
  if (done())
    return CefModalWaitResult::Done;
  g_waiting = true;
  {
    // Clicks and keys must not reach the windows while their owner waits inside one of its calls.
    wxWindowDisabler disabler;
    wxGUIEventLoop loop;
    wxTimer poll;
    const auto end = std::chrono::steady_clock::now() + bound;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if ((done() || std::chrono::steady_clock::now() >= end) && loop.IsRunning())
        loop.Exit();
    });
    poll.Start(kPollMilliseconds);
    loop.Run();
    poll.Stop();
  }
  g_waiting = false;
  return done() ? CefModalWaitResult::Done : CefModalWaitResult::TimedOut;
}

bool CefIsModalWaitRunning()
{
  return g_waiting;
}
