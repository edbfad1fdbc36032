#include "geotrans/Mgrs.h"

#include <CoordinateSystems/mgrs/MGRS.h>
#include <CoordinateTuples/GeodeticCoordinates.h>
#include <CoordinateTuples/MGRSorUSNGCoordinates.h>
#include <Exception/CoordinateConversionException.h>
#include <memory>

namespace {

// WGS 84, the ellipsoid of GEOTRANS's MGRS defaults.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1 / 298.257223563;
char kEllipsoidCode[] = "WE";

}  // namespace

extern "C" long Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude)
{
  if (!mgrs || !latitude || !longitude)
    return MGRS_STRING_ERROR;
  try {
    MSP::CCS::MGRS converter(kSemiMajorAxis, kFlattening, kEllipsoidCode);
    MSP::CCS::MGRSorUSNGCoordinates reference(MSP::CCS::CoordinateType::militaryGridReferenceSystem, mgrs);
    const std::unique_ptr<MSP::CCS::GeodeticCoordinates> geodetic(converter.convertToGeodetic(&reference));
    *latitude = geodetic->latitude();
    *longitude = geodetic->longitude();
    return MGRS_NO_ERROR;
  } catch (const MSP::CCS::CoordinateConversionException&) {
    return MGRS_STRING_ERROR;
  }
}
