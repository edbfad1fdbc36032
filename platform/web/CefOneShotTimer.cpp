#include "web/CefOneShotTimer.h"

#include <algorithm>
#include <glib.h>

// A source of the main loop that the toolkit runs, so that the task runs wherever events are handled:
// in the application's loop, in a nested one, or in a host's own dispatching.
struct CefOneShotTimer::Impl {
  guint source = 0;
  std::function<void()> task;

  static gboolean Fire(gpointer data)
  {
    auto* impl = static_cast<Impl*>(data);
    impl->source = 0;
    // Taken out first: the task may destroy the timer and with it this object.
    auto task = std::move(impl->task);
    task();
    return G_SOURCE_REMOVE;
  }
};

CefOneShotTimer::CefOneShotTimer() : m_impl(std::make_unique<Impl>()) {}

CefOneShotTimer::~CefOneShotTimer()
{
  Stop();
}

void CefOneShotTimer::Start(std::chrono::milliseconds delay, std::function<void()> task)
{
  Stop();
  m_impl->task = std::move(task);
  const auto milliseconds = static_cast<guint>(std::max<std::chrono::milliseconds::rep>(delay.count(), 0));
  m_impl->source = g_timeout_add(milliseconds, &Impl::Fire, m_impl.get());
}

void CefOneShotTimer::Stop()
{
  if (m_impl->source != 0)
    g_source_remove(m_impl->source);
  m_impl->source = 0;
  m_impl->task = nullptr;
}

bool CefOneShotTimer::IsRunning() const
{
  return m_impl->source != 0;
}
