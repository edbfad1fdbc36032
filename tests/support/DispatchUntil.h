#pragma once
// For window tests: lets the toolkit deliver queued events (CallAfter, posted messages) until a
// condition holds, at most for the bound, and answers whether it holds.

#include "wx/WxRuntime.h"

#include <chrono>
#include <functional>

inline bool DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(1))
{
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done() && std::chrono::steady_clock::now() < end)
    DispatchPendingEvents();
  return done();
}
