/*
 * Computes great-circle distances and converts between degrees and Web Mercator tiles; degrees to
 * tiles works at zoom 10, the way back at any zoom.
 */
#include "core/base/MapMath.h"

#include "core/base/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace {
// Two to the power of 10 tiles along each axis.
constexpr double kTilesAtZoom10 = 1024.0;
}

double GreatCircleDistance(double radius, double lat1, double lon1, double lat2, double lon2)
{
  const double sinLat = std::sin((lat2 - lat1) / 2.0);
  const double sinLon = std::sin((lon2 - lon1) / 2.0);
  const double h = sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLon * sinLon;
  // For nearly opposite points rounding can push the root above 1, where asin would give NaN.
  return 2.0 * radius * std::asin(std::min(1.0, std::sqrt(h)));
}

int LonToTileX(double longitude)
{
  // Longitude -180 gives column 0 and longitude 0 gives 512.
  return static_cast<int>(std::floor((longitude + 180.0) / 360.0 * kTilesAtZoom10));
}

int LatToTileY(double latitude)
{
  const double lat = DegToRad(latitude);
  return static_cast<int>(
      std::floor((1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / kPi) * 0.5 * kTilesAtZoom10));
}

double TileXToLon(int column, int zoom)
{
  return column / std::pow(2.0, zoom) * 360.0 - 180.0;
}

double TileYToLat(int row, int zoom)
{
  return std::atan(std::sinh(kPi - 2.0 * kPi * row / std::pow(2.0, zoom))) * (180.0 / kPi);
}
