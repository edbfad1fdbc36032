#include "control/windows/GeodeticToMgrsText.h"

#include "geotrans/Mgrs.h"

#include <numbers>

namespace {

constexpr long kOneMetre = 5;

}  // namespace

std::string GeodeticToMgrsText(double latitude, double longitude)
{
  // GEOTRANS takes radians.
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  char text[MGRS_TEXT_SIZE] = {};
  if (Convert_Geodetic_To_MGRS(latitude * kRadiansPerDegree, longitude * kRadiansPerDegree, kOneMetre, text) !=
      MGRS_NO_ERROR)
    return {};
  return text;
}
