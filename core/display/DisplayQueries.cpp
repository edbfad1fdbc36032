#include "core/display/DisplayQueries.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/settings/ProfileAccess.h"

#include <atomic>

namespace {
constexpr int kDpiWithoutDisplay = 120;
constexpr int kDefaultArcPixelGap = 5;
std::atomic<int> gScreenDpiY{0};
std::atomic<int> gArcPixelGap{0};
}  // namespace

int GetScreenDpiY()
{
  int dpi = gScreenDpiY.load();
  if (dpi != 0)
    return dpi;
  dpi = kDpiWithoutDisplay;
  if (const auto metrics = QueryDisplayMetrics(); metrics && metrics->dpiY > 0)
    dpi = metrics->dpiY;
  int expected = 0;
  // The first measurement wins when two threads measure at once.
  return gScreenDpiY.compare_exchange_strong(expected, dpi) ? dpi : expected;
}

void ResetScreenDpiCache()
{
  gScreenDpiY.store(0);
}

bool IsTrueColorDisplay()
{
  const auto metrics = QueryDisplayMetrics();
  return metrics && metrics->colorPlanes * metrics->bitsPerPixel > 23;
}

int GetArcPixelGap()
{
  int gap = gArcPixelGap.load();
  if (gap != 0)
    return gap;
  gap = IniReadInt("Visual", "ArcPixelGap", kDefaultArcPixelGap);
  // A step of 0 or below never advances a trace: such a value counts as the default and, not being
  // kept, is read again on the next call.
  if (gap <= 0)
    return kDefaultArcPixelGap;
  gArcPixelGap.store(gap);
  return gap;
}
