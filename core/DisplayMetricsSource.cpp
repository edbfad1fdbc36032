#include "core/DisplayMetricsSource.h"

#include <mutex>
#include <utility>

namespace
{
std::mutex gMutex;
DisplayMetricsProvider gProvider;
}  // namespace

DisplayMetricsProvider SetDisplayMetricsProvider(DisplayMetricsProvider provider)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gProvider, std::move(provider));
}

std::optional<DisplayMetrics> QueryDisplayMetrics()
{
  DisplayMetricsProvider provider;
  {
    std::lock_guard lock(gMutex);
    provider = gProvider;
  }
  return provider ? provider() : std::nullopt;
}
