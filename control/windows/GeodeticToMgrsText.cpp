#include "control/windows/GeodeticToMgrsText.h"

#include "core/base/Log.h"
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
  const long result =
      Convert_Geodetic_To_MGRS(latitude * kRadiansPerDegree, longitude * kRadiansPerDegree, kOneMetre, text);
  if (result != MGRS_NO_ERROR) {
    // Callers store the empty text in place of a reference; the log says why it is missing.
    QLOG(kLogWarning) << "No MGRS reference for latitude " << latitude << ", longitude " << longitude
                      << ": conversion error " << result;
    return {};
  }
  return text;
}
