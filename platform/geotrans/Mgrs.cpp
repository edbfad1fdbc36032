#include "geotrans/Mgrs.h"

#include <CoordinateSystems/mgrs/MGRS.h>
#include <CoordinateTuples/GeodeticCoordinates.h>
#include <CoordinateTuples/MGRSorUSNGCoordinates.h>
#include <Exception/CoordinateConversionException.h>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// WGS 84, the ellipsoid of GEOTRANS's MGRS defaults.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1 / 298.257223563;
char kEllipsoidCode[] = "WE";
constexpr double kPi = 3.14159265358979323846;
constexpr long kFinestPrecision = 5;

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

extern "C" long Convert_Geodetic_To_MGRS(double latitude, double longitude, long precision, char* mgrs)
{
  long error = MGRS_NO_ERROR;
  if (!(latitude >= -kPi / 2 && latitude <= kPi / 2))
    error |= MGRS_LAT_ERROR;
  if (!(longitude >= -kPi && longitude <= 2 * kPi))
    error |= MGRS_LON_ERROR;
  if (precision < 0 || precision > kFinestPrecision)
    error |= MGRS_PRECISION_ERROR;
  if (!mgrs)
    error |= MGRS_STRING_ERROR;
  if (error != MGRS_NO_ERROR)
    return error;
  try {
    MSP::CCS::MGRS converter(kSemiMajorAxis, kFlattening, kEllipsoidCode);
    MSP::CCS::GeodeticCoordinates geodetic(MSP::CCS::CoordinateType::geodetic, longitude, latitude);
    const std::unique_ptr<MSP::CCS::MGRSorUSNGCoordinates> reference(
        converter.convertFromGeodetic(&geodetic, precision));
    const char* text = reference->MGRSString();
    if (std::strlen(text) >= MGRS_TEXT_SIZE)
      return MGRS_STRING_ERROR;
    std::strcpy(mgrs, text);
    return MGRS_NO_ERROR;
  } catch (const MSP::CCS::CoordinateConversionException&) {
    return MGRS_LAT_ERROR | MGRS_LON_ERROR;
  }
}
