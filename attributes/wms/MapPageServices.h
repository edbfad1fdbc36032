#pragma once
// What the map layer page needs of the embedded browser's subsystem, which lies above this folder:
// the geocoders that test a key, and the URL parser that splits a WMS service URL. The browser's
// start-up fills the slot; until then a key test fails and URLs are split by the map services' own
// splitter.

#include "core/transfers/MapServiceUrl.h"

#include <functional>
#include <string>

// The message for a service the page does not recognise.
inline constexpr unsigned kUnrecognizedServiceString = 40786;

// The geocoding services the page recognises by name (ignoring case).
enum class GeocodeService { kBing, kMapQuest, kEsri };

struct MapPageServices {
  // Asks `service` for the location of `address` with `key`, the slot being the one named `provider`;
  // true when a location was read, else false with the service's text in `error`.
  std::function<bool(GeocodeService service, const std::string& key, const std::string& provider,
                     const std::string& address, std::string& error)>
      testGeocodeKey;
  // Splits a service URL into scheme, host, port and object path (the query kept after the path);
  // false when it cannot be parsed.
  std::function<bool(const std::string& url, MapServiceUrl& parts)> parseServiceUrl;
};

MapPageServices InstallMapPageServices(MapPageServices services);
MapPageServices GetMapPageServices();

bool TestGeocodeKey(GeocodeService service, const std::string& key, const std::string& provider,
                    const std::string& address, std::string& error);
bool ParseMapPageUrl(const std::string& url, MapServiceUrl& parts);
