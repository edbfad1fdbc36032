#include "core/display/DisplayMetricsSource.h"

#include "core/seams/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<DisplayMetricsProvider> gProvider;
}  // namespace

DisplayMetricsProvider SetDisplayMetricsProvider(DisplayMetricsProvider provider)
{
  return gProvider.Exchange(std::move(provider));
}

std::optional<DisplayMetrics> QueryDisplayMetrics()
{
  const DisplayMetricsProvider provider = gProvider.Get();
  return provider ? provider() : std::nullopt;
}
