/*
 * Keeps one shared set of two optional callbacks and routes key tests and URL splitting through
 * it. Either callback may be unset on its own; each wrapper checks for it on every call and falls
 * back if it is missing.
 */
#include "attributes/wms/MapPageServices.h"

#include "core/language/LoadResString.h"
#include "core/seams/module/ServiceSlot.h"

namespace {

ServiceSlot<MapPageServices> gMapPageServices;

}  // namespace

MapPageServices InstallMapPageServices(MapPageServices services)
{
  return gMapPageServices.Exchange(std::move(services));
}

MapPageServices GetMapPageServices()
{
  return gMapPageServices.Get();
}

bool TestGeocodeKey(GeocodeService service, const std::string& key, const std::string& provider,
                    const std::string& address, std::string& error)
{
  // A local copy, so the callback tested for is the very one called, even if another set is
  // installed meanwhile.
  const MapPageServices services = gMapPageServices.Get();
  if (services.testGeocodeKey)
    return services.testGeocodeKey(service, key, provider, address, error);
  // Without the browser's geocoders no service is known.
  error = LoadResString(kUnrecognizedServiceString);
  return false;
}

bool ParseMapPageUrl(const std::string& url, MapServiceUrl& parts)
{
  const MapPageServices services = gMapPageServices.Get();
  return services.parseServiceUrl ? services.parseServiceUrl(url, parts) : SplitMapServiceUrl(url, parts);
}
