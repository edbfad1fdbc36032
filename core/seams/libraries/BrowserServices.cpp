/*
 * Keeps both SVG exporters in one slot, so installing replaces them together and reading returns
 * them as a pair.
 */
#include "core/seams/libraries/BrowserServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<BrowserServices> gBrowserServices;
}  // namespace

BrowserServices InstallBrowserServices(BrowserServices services)
{
  return gBrowserServices.Exchange(std::move(services));
}

BrowserServices GetBrowserServices()
{
  return gBrowserServices.Get();
}
