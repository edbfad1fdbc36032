#pragma once
// The GetMap request of a map capture from a WMS server: the box of the wanted square, the request
// object with its percent-encoded values, and the server URL's parts.

#include "core/transfers/MapServiceUrl.h"

#include <string>
#include <string_view>

// An area's edges in radians.
struct MapBounds {
  double west = 0;
  double south = 0;
  double east = 0;
  double north = 0;
};

// The [TileLayerSettings] values a GetMap request sends.
struct WmsLayerSettings {
  std::string version;
  std::string crs;
  std::string styles;
  std::string layers;
  std::string format;
};

// The box of the square of side `sideFeet` centred on (`longitude`, `latitude`) in degrees. Half the
// side is an angle r of the earth (6371.01 km); south and north are the latitude -/+ r. A box that
// reaches a pole is clamped to it and spans every longitude; otherwise west and east are the longitude
// -/+ asin(sin r / cos latitude), wrapped into [-pi, pi] (west is then larger than east across the date
// line).
MapBounds WmsBoundingBox(double longitude, double latitude, double sideFeet);

// The request object on `path`: request=GetMap, the box in degrees ("%.16f" each, the C locale;
// south, west, north, east for EPSG:4326 with version 1.3.0, else west, south, east, north), version,
// format, layers, styles, the reference system as "crs" (version 1.3.0) or "srs", and a 1024 x 1024
// picture. Every value is percent-encoded (EncodeQueryValue).
std::string WmsGetMapObject(const std::string& path, const WmsLayerSettings& settings, const MapBounds& box);

// The parts of the configured server URL. With a scheme it must be http or https (SplitMapServiceUrl);
// without one it is http: the host runs to the first '/' and the port follows its last ':' (else 80).
// A URL without a scheme and without '/' gives no host and the whole URL as the object. False for
// another scheme.
bool SplitWmsServerUrl(std::string_view url, MapServiceUrl& parts);
