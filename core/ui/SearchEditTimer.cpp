#include "core/ui/SearchEditTimer.h"

#include <utility>
#include <wx/timer.h>

namespace Ribbon {
namespace {

class ToolkitSearchTimer : public SearchEditTimer, private wxTimer {
public:
  explicit ToolkitSearchTimer(std::function<void()> expired) : m_expired(std::move(expired)) {}
  ~ToolkitSearchTimer() override { wxTimer::Stop(); }

  bool Start(int milliseconds) override { return wxTimer::StartOnce(milliseconds); }
  void Stop() override { wxTimer::Stop(); }

private:
  void Notify() override
  {
    if (m_expired)
      m_expired();
  }

  std::function<void()> m_expired;
};

}  // namespace

std::unique_ptr<SearchEditTimer> MakeToolkitSearchTimer(std::function<void()> expired)
{
  return std::make_unique<ToolkitSearchTimer>(std::move(expired));
}

}  // namespace Ribbon
