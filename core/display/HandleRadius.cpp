/*
 * Keeps the radius in one atomic, clamped on the way in, so readers need no check: 9 is stored as
 * 5.
 */
#include "core/display/HandleRadius.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> gHandleRadius{kMinHandleRadius};
}  // namespace

int GetHandleRadius()
{
  return gHandleRadius.load(std::memory_order_relaxed);
}

void SetHandleRadius(int radius)
{
  gHandleRadius.store(std::clamp(radius, kMinHandleRadius, kMaxHandleRadius), std::memory_order_relaxed);
}
