/*
 * Hands out numbers from a replaceable source held in one shared slot, falling back to a generator
 * seeded from the clock when the slot is empty.
 */
#include "forms/items/SampleNumbers.h"

#include "core/base/MsvcRandom.h"
#include "core/seams/module/ServiceSlot.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>

namespace {
ServiceSlot<std::function<int()>> gSource;

int NextSeeded()
{
  static std::mutex mutex;
  static MsvcRandom random(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // Callers share one generator, so each draw takes the lock.
  std::lock_guard lock(mutex);
  return random.Next();
}
}  // namespace

int NextSampleNumber()
{
  const std::function<int()> source = gSource.Get();
  return source ? source() : NextSeeded();
}

std::function<int()> SetSampleNumberSource(std::function<int()> source)
{
  return gSource.Exchange(std::move(source));
}
