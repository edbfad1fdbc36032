#include "core/transfers/WmsRequest.h"

#include "core/base/MathUtil.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>

namespace wms_request {

constexpr double kEarthRadiusKm = 6371.01;
// Feet in two kilometres: turns a side length in feet into half of it in km.
constexpr double kFeetPerTwoKm = 6561.68;
constexpr int kGetMapPixels = 1024;

// "%.16f" of the radians in degrees, in the C locale whatever the process locale is.
std::string DegreesText(double radians)
{
  char text[64];
  const auto written = std::to_chars(std::begin(text), std::end(text), RadToDeg(radians), std::chars_format::fixed, 16);
  return std::string(text, written.ptr);
}

bool IsVersion130(const std::string& version)
{
  return boost::algorithm::iequals(version, "1.3.0");
}

}  // namespace wms_request

MapBounds WmsBoundingBox(double longitude, double latitude, double sideFeet)
{
  using namespace wms_request;
  constexpr double kPi = std::numbers::pi;
  // Half the side as an angle at the earth's centre.
  const double r = sideFeet / kFeetPerTwoKm / kEarthRadiusKm;
  const double phi = latitude * kPi / 180;
  const double lambda = longitude * kPi / 180;
  MapBounds box;
  box.south = phi - r;
  box.north = phi + r;
  if (box.south > -kPi / 2 && box.north < kPi / 2) {
    // The longitude half-width of a circle of angular radius r around the centre.
    const double deltaLambda = std::asin(std::sin(r) / std::cos(phi));
    box.west = lambda - deltaLambda;
    if (box.west < -kPi)
      box.west += 2 * kPi;
    box.east = lambda + deltaLambda;
    if (box.east > kPi)
      box.east -= 2 * kPi;
  } else {
    box.south = std::max(box.south, -kPi / 2);
    box.north = std::min(box.north, kPi / 2);
    box.west = -kPi;
    box.east = kPi;
  }
  return box;
}

std::string WmsGetMapObject(const std::string& path, const WmsLayerSettings& settings, const MapBounds& box)
{
  using namespace wms_request;
  const bool latitudeFirst = boost::algorithm::iequals(settings.crs, "EPSG:4326") && IsVersion130(settings.version);
  const std::string boxText = latitudeFirst ? DegreesText(box.south) + "," + DegreesText(box.west) + "," +
                                                  DegreesText(box.north) + "," + DegreesText(box.east)
                                            : DegreesText(box.west) + "," + DegreesText(box.south) + "," +
                                                  DegreesText(box.east) + "," + DegreesText(box.north);
  std::string object = path + "?request=GetMap&bbox=" + EncodeQueryValue(boxText);
  object += "&version=" + EncodeQueryValue(settings.version);
  object += "&format=" + EncodeQueryValue(settings.format);
  object += "&layers=" + EncodeQueryValue(settings.layers);
  object += "&styles=" + EncodeQueryValue(settings.styles);
  object += IsVersion130(settings.version) ? "&crs=" : "&srs=";
  object += EncodeQueryValue(settings.crs);
  object += "&width=" + std::to_string(kGetMapPixels) + "&height=" + std::to_string(kGetMapPixels);
  return object;
}

bool SplitWmsServerUrl(std::string_view url, MapServiceUrl& parts)
{
  if (url.find("://") != std::string_view::npos)
    return SplitMapServiceUrl(url, parts);
  if (url.find('/') == std::string_view::npos) {
    parts = MapServiceUrl{false, "", 80, std::string(url)};
    return true;
  }
  return SplitMapServiceUrl("http://" + std::string(url), parts);
}
