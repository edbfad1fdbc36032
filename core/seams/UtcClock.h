#pragma once
// The moment that time stamps written into documents (edit history entries, saved versions) take as
// now, through GlobalUtil::CurrentUtcTimeText; tests install a fixed one.

#include "core/seams/ServiceSlot.h"

#include <chrono>
#include <functional>

using UtcClock = std::function<std::chrono::system_clock::time_point()>;
// Empty: the system clock.
inline ServiceSlot<UtcClock> g_utcClock;
