#pragma once
// The moment that time stamps written into documents (edit history entries, saved versions) and
// usage records take as now, through GlobalUtil::CurrentUtcTimeText and UtcNow; tests install a fixed
// one.

#include <chrono>
#include <functional>

using UtcClock = std::function<std::chrono::system_clock::time_point()>;

// Installs the clock (empty: the system clock) and returns the one it replaces.
UtcClock InstallUtcClock(UtcClock clock);

// Now, by the installed clock.
std::chrono::system_clock::time_point UtcNow();
