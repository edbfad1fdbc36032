#include "core/ui/SearchEditTimer.h"

#include <utility>
#include <wx/timer.h>

namespace Ribbon {
namespace {

// Holds its toolkit timer rather than deriving from it, so the toolkit's two-argument Start is not in
// the way of the countdown's own.
class ToolkitSearchTimer : public SearchEditTimer {
public:
  explicit ToolkitSearchTimer(std::function<void()> expired) : m_expired(std::move(expired))
  {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (m_expired)
        m_expired();
    });
  }
  ~ToolkitSearchTimer() override { m_timer.Stop(); }

  bool Start(int milliseconds) override { return m_timer.StartOnce(milliseconds); }
  void Stop() override { m_timer.Stop(); }

private:
  wxTimer m_timer;
  std::function<void()> m_expired;
};

}  // namespace

std::unique_ptr<SearchEditTimer> MakeToolkitSearchTimer(std::function<void()> expired)
{
  return std::make_unique<ToolkitSearchTimer>(std::move(expired));
}

}  // namespace Ribbon
