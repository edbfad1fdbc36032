/*
 * Hands out display metrics from a replaceable provider, or no value when none is set; the setter
 * returns the previous provider so it can be restored.
 */
#include "core/DisplayMetricsSource.h"

#include <utility>

#include "core/ServiceSlot.h"

namespace
{
ServiceSlot<DisplayMetricsProvider> gProvider;
}  // namespace

DisplayMetricsProvider SetDisplayMetricsProvider(DisplayMetricsProvider provider)
{
  DisplayMetricsProvider previous = gProvider.Get();
  gProvider.Set(std::move(provider));
  return previous;
}

std::optional<DisplayMetrics> QueryDisplayMetrics()
{
  const DisplayMetricsProvider provider = gProvider.Get();
  return provider ? provider() : std::nullopt;
}
