#pragma once
// The moment that time stamps written into documents (edit history entries, saved versions) and
// usage records take as now, through GlobalUtil::CurrentUtcTimeText and UtcNow; tests install a fixed
// one.

#include "core/seams/module/ServiceSlot.h"

#include <chrono>
#include <functional>

using UtcClock = std::function<std::chrono::system_clock::time_point()>;
// Empty: the system clock.
inline ServiceSlot<UtcClock> g_utcClock;

// Now, by the installed clock.
inline std::chrono::system_clock::time_point UtcNow()
{
  const UtcClock clock = g_utcClock.Get();
  return clock ? clock() : std::chrono::system_clock::now();
}
