#pragma once
// For window tests: lets the toolkit deliver queued events (CallAfter, posted messages, simulated
// input) until a condition holds, at most for the bound, and answers whether it holds. Between rounds
// it sleeps a millisecond, so that on a loaded machine the display server gets the processor it needs
// to deliver the events at all.

#include "wx/WxRuntime.h"

#include <chrono>
#include <functional>
#include <thread>

inline bool DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10))
{
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done() && std::chrono::steady_clock::now() < end) {
    DispatchPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}
