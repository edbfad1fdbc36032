/*
 * Keeps the replaceable clock in one slot; UtcNow copies it out, so the clock runs outside the
 * slot's lock.
 */
#include "core/seams/module/UtcClock.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<UtcClock> gUtcClock;
}  // namespace

UtcClock InstallUtcClock(UtcClock clock)
{
  return gUtcClock.Exchange(std::move(clock));
}

std::chrono::system_clock::time_point UtcNow()
{
  const UtcClock clock = gUtcClock.Get();
  return clock ? clock() : std::chrono::system_clock::now();
}
