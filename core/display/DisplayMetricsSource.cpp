/*
 * Keeps one display provider for the process and asks it afresh on each query.
 */
#include "core/display/DisplayMetricsSource.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<DisplayMetricsProvider> gDisplayMetricsProvider;
}  // namespace

DisplayMetricsProvider SetDisplayMetricsProvider(DisplayMetricsProvider provider)
{
  return gDisplayMetricsProvider.Exchange(std::move(provider));
}

DisplayMetricsProvider GetDisplayMetricsProvider()
{
  return gDisplayMetricsProvider.Get();
}

std::optional<DisplayMetrics> QueryDisplayMetrics()
{
  // The local copy keeps the function alive during the call, even if another provider is installed
  // meanwhile.
  const DisplayMetricsProvider provider = gDisplayMetricsProvider.Get();
  return provider ? provider() : std::nullopt;
}
