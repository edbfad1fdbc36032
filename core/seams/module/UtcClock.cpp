#include "core/seams/module/UtcClock.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<UtcClock> gClock;
}  // namespace

UtcClock InstallUtcClock(UtcClock clock)
{
  return gClock.Exchange(std::move(clock));
}

std::chrono::system_clock::time_point UtcNow()
{
  const UtcClock clock = gClock.Get();
  return clock ? clock() : std::chrono::system_clock::now();
}
