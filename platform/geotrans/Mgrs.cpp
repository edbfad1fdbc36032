/*
 * Wraps the GEOTRANS C++ converter in C functions that answer with error bits. Each conversion
 * checks its arguments, builds a converter on a copy of the shared ellipsoid, and turns a GEOTRANS
 * exception into bits through ErrorBitOf. Outputs are written after the conversion has succeeded,
 * so a refusal leaves the caller's values as they were. The ellipsoid is the one piece of shared
 * mutable state and is read and replaced under a lock.
 */
#include "geotrans/Mgrs.h"

#include <CoordinateSystems/mgrs/MGRS.h>
#include <CoordinateTuples/GeodeticCoordinates.h>
#include <CoordinateTuples/MGRSorUSNGCoordinates.h>
#include <CoordinateTuples/UPSCoordinates.h>
#include <CoordinateTuples/UTMCoordinates.h>
#include <Exception/CoordinateConversionException.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr long kFinestPrecision = 5;

// The ellipsoid every conversion uses: WGS 84 until Set_MGRS_Parameters changes it.
struct Ellipsoid {
  double semiMajorAxis = 6378137.0;
  double flattening = 1 / 298.257223563;
  char code[MGRS_ELLIPSOID_CODE_SIZE] = "WE";
};
// Guards the three fields of g_ellipsoid as one unit; take it for any access.
std::mutex g_ellipsoidLock;
Ellipsoid g_ellipsoid;

Ellipsoid CurrentEllipsoid()
{
  // Returning a copy keeps the lock short and stops a conversion from mixing the axis of one
  // setting with the flattening of another.
  const std::lock_guard lock(g_ellipsoidLock);
  return g_ellipsoid;
}

// A converter on the current ellipsoid (GEOTRANS takes the code as a writable text).
std::unique_ptr<MSP::CCS::MGRS> NewConverter()
{
  // The local copy supplies the writable code without exposing the shared one. Building a
  // converter for each call means that a new setting applies from the next conversion on, and that
  // threads share no converter.
  Ellipsoid ellipsoid = CurrentEllipsoid();
  return std::make_unique<MSP::CCS::MGRS>(ellipsoid.semiMajorAxis, ellipsoid.flattening, ellipsoid.code);
}

// The error bit a GEOTRANS refusal names in its message; `otherwise` when it names none.
long ErrorBitOf(MSP::CCS::CoordinateConversionException& refusal, long otherwise)
{
  // A null message is treated as an empty one, which names no word and so yields `otherwise`.
  const std::string_view message = refusal.getMessage() != nullptr ? refusal.getMessage() : "";
  static constexpr struct {
    std::string_view word;
    long bit;
  } kWords[] = {
      {"Easting", MGRS_EASTING_ERROR},       {"Northing", MGRS_NORTHING_ERROR},   {"Zone", MGRS_ZONE_ERROR},
      {"Hemisphere", MGRS_HEMISPHERE_ERROR}, {"Precision", MGRS_PRECISION_ERROR}, {"MGRS", MGRS_STRING_ERROR},
      {"Latitude", MGRS_LAT_ERROR},          {"Longitude", MGRS_LON_ERROR},
  };
  // Table order decides, not position in the message: a text naming both Zone and Easting gives
  // MGRS_EASTING_ERROR. The search is case-sensitive, and at most one word's bit is returned.
  for (const auto& word : kWords)
    if (message.find(word.word) != std::string_view::npos)
      return word.bit;
  return otherwise;
}

// Copies the converter's reference into the caller's buffer; MGRS_STRING_ERROR when it would not fit.
long CopyReference(MSP::CCS::MGRSorUSNGCoordinates& reference, char* mgrs)
{
  const char* text = reference.MGRSString();
  // strlen leaves out the NUL, so 15 characters are the most that fit in 16 bytes. The test comes
  // before the copy, so a longer text writes nothing.
  if (std::strlen(text) >= MGRS_TEXT_SIZE)
    return MGRS_STRING_ERROR;
  std::strcpy(mgrs, text);
  return MGRS_NO_ERROR;
}

// Answers a bit rather than a bool so that callers can OR it with their other checks.
long PrecisionError(long precision)
{
  return precision < 0 || precision > kFinestPrecision ? MGRS_PRECISION_ERROR : MGRS_NO_ERROR;
}

// Lower-case letters are refused too.
long HemisphereError(char hemisphere)
{
  return hemisphere == 'N' || hemisphere == 'S' ? MGRS_NO_ERROR : MGRS_HEMISPHERE_ERROR;
}

MSP::CCS::MGRSorUSNGCoordinates ReferenceOf(const char* mgrs)
{
  return MSP::CCS::MGRSorUSNGCoordinates(MSP::CCS::CoordinateType::militaryGridReferenceSystem, mgrs);
}

}  // namespace

extern "C" long Set_MGRS_Parameters(double semiMajorAxis, double flattening, const char* ellipsoidCode)
{
  long error = MGRS_NO_ERROR;
  // Written as a negated comparison so that NaN, which fails every comparison, is refused as well.
  if (!(semiMajorAxis > 0))
    error |= MGRS_A_ERROR;
  // A flattening of 0 gives infinity here and fails the upper limit, so a sphere is refused. WGS
  // 84 gives about 298.26 and passes; 1/100 gives 100 and does not.
  const double inverseFlattening = 1 / flattening;
  if (!(inverseFlattening >= 250 && inverseFlattening <= 350))
    error |= MGRS_INV_F_ERROR;
  // The null test has to come first, as strlen may not be given a null pointer.
  if (ellipsoidCode == nullptr || std::strlen(ellipsoidCode) != MGRS_ELLIPSOID_CODE_SIZE - 1)
    error |= MGRS_STRING_ERROR;
  if (error != MGRS_NO_ERROR)
    return error;
  // All checks are done by now, so a refused call leaves the previous ellipsoid whole.
  const std::lock_guard lock(g_ellipsoidLock);
  g_ellipsoid.semiMajorAxis = semiMajorAxis;
  g_ellipsoid.flattening = flattening;
  // The length was checked to be exactly two, so these three bytes include the NUL.
  std::memcpy(g_ellipsoid.code, ellipsoidCode, MGRS_ELLIPSOID_CODE_SIZE);
  return MGRS_NO_ERROR;
}

extern "C" void Get_MGRS_Parameters(double* semiMajorAxis, double* flattening, char* ellipsoidCode)
{
  // One copy serves all three outputs, so they belong to the same setting even if another thread
  // changes it meanwhile.
  const Ellipsoid ellipsoid = CurrentEllipsoid();
  if (semiMajorAxis != nullptr)
    *semiMajorAxis = ellipsoid.semiMajorAxis;
  if (flattening != nullptr)
    *flattening = ellipsoid.flattening;
  if (ellipsoidCode != nullptr)
    std::memcpy(ellipsoidCode, ellipsoid.code, MGRS_ELLIPSOID_CODE_SIZE);
}

extern "C" long Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude)
{
  if (!mgrs || !latitude || !longitude)
    return MGRS_STRING_ERROR;
  try {
    MSP::CCS::MGRSorUSNGCoordinates reference = ReferenceOf(mgrs);
    // The converter returns an object the caller must free, so the unique_ptr owns it. The
    // temporary converter is gone after this statement, but the result remains.
    const std::unique_ptr<MSP::CCS::GeodeticCoordinates> geodetic(NewConverter()->convertToGeodetic(&reference));
    *latitude = geodetic->latitude();
    *longitude = geodetic->longitude();
    return MGRS_NO_ERROR;
  } catch (MSP::CCS::CoordinateConversionException& refusal) {
    return ErrorBitOf(refusal, MGRS_STRING_ERROR);
  }
}

extern "C" long Convert_Geodetic_To_MGRS(double latitude, double longitude, long precision, char* mgrs)
{
  long error = PrecisionError(precision);
  // The negated range refuses NaN too. Bits add up: latitude 2.0 with longitude -4.0 answers
  // MGRS_LAT_ERROR | MGRS_LON_ERROR.
  if (!(latitude >= -kPi / 2 && latitude <= kPi / 2))
    error |= MGRS_LAT_ERROR;
  // The range takes in both common conventions, -π to π and 0 to 2π.
  if (!(longitude >= -kPi && longitude <= 2 * kPi))
    error |= MGRS_LON_ERROR;
  if (!mgrs)
    error |= MGRS_STRING_ERROR;
  if (error != MGRS_NO_ERROR)
    return error;
  try {
    // GEOTRANS wants the longitude first, the reverse of this function's parameters; both are
    // doubles, so the compiler would not notice a swap.
    MSP::CCS::GeodeticCoordinates geodetic(MSP::CCS::CoordinateType::geodetic, longitude, latitude);
    const std::unique_ptr<MSP::CCS::MGRSorUSNGCoordinates> reference(
        NewConverter()->convertFromGeodetic(&geodetic, precision));
    return CopyReference(*reference, mgrs);
  } catch (MSP::CCS::CoordinateConversionException& refusal) {
    // When the message names no coordinate, either may be at fault, so both bits are reported.
    return ErrorBitOf(refusal, MGRS_LAT_ERROR | MGRS_LON_ERROR);
  }
}

extern "C" long Convert_MGRS_To_UTM(const char* mgrs, long* zone, char* hemisphere, double* easting, double* northing)
{
  if (!mgrs || !zone || !hemisphere || !easting || !northing)
    return MGRS_STRING_ERROR;
  try {
    MSP::CCS::MGRSorUSNGCoordinates reference = ReferenceOf(mgrs);
    const std::unique_ptr<MSP::CCS::UTMCoordinates> utm(NewConverter()->convertToUTM(&reference));
    *zone = utm->zone();
    *hemisphere = utm->hemisphere();
    *easting = utm->easting();
    *northing = utm->northing();
    return MGRS_NO_ERROR;
  } catch (MSP::CCS::CoordinateConversionException& refusal) {
    return ErrorBitOf(refusal, MGRS_STRING_ERROR);
  }
}

extern "C" long Convert_UTM_To_MGRS(long zone, char hemisphere, double easting, double northing, long precision,
                                    char* mgrs)
{
  // Easting and northing have no range check here. GEOTRANS judges them, and its message selects
  // the bit in the handler below.
  long error = PrecisionError(precision) | HemisphereError(hemisphere);
  if (zone < 1 || zone > 60)
    error |= MGRS_ZONE_ERROR;
  if (!mgrs)
    error |= MGRS_STRING_ERROR;
  if (error != MGRS_NO_ERROR)
    return error;
  try {
    MSP::CCS::UTMCoordinates utm(MSP::CCS::CoordinateType::universalTransverseMercator, zone, hemisphere, easting,
                                 northing);
    const std::unique_ptr<MSP::CCS::MGRSorUSNGCoordinates> reference(NewConverter()->convertFromUTM(&utm, precision));
    return CopyReference(*reference, mgrs);
  } catch (MSP::CCS::CoordinateConversionException& refusal) {
    return ErrorBitOf(refusal, MGRS_EASTING_ERROR | MGRS_NORTHING_ERROR);
  }
}

extern "C" long Convert_MGRS_To_UPS(const char* mgrs, char* hemisphere, double* easting, double* northing)
{
  if (!mgrs || !hemisphere || !easting || !northing)
    return MGRS_STRING_ERROR;
  try {
    MSP::CCS::MGRSorUSNGCoordinates reference = ReferenceOf(mgrs);
    // A reference that lies in a UTM zone is refused by GEOTRANS and ends in the handler.
    const std::unique_ptr<MSP::CCS::UPSCoordinates> ups(NewConverter()->convertToUPS(&reference));
    *hemisphere = ups->hemisphere();
    *easting = ups->easting();
    *northing = ups->northing();
    return MGRS_NO_ERROR;
  } catch (MSP::CCS::CoordinateConversionException& refusal) {
    return ErrorBitOf(refusal, MGRS_STRING_ERROR);
  }
}

extern "C" long Convert_UPS_To_MGRS(char hemisphere, double easting, double northing, long precision, char* mgrs)
{
  // UPS has no zones: the hemisphere alone tells which pole the grid is centred on.
  long error = PrecisionError(precision) | HemisphereError(hemisphere);
  if (!mgrs)
    error |= MGRS_STRING_ERROR;
  if (error != MGRS_NO_ERROR)
    return error;
  try {
    MSP::CCS::UPSCoordinates ups(MSP::CCS::CoordinateType::universalPolarStereographic, hemisphere, easting, northing);
    const std::unique_ptr<MSP::CCS::MGRSorUSNGCoordinates> reference(NewConverter()->convertFromUPS(&ups, precision));
    return CopyReference(*reference, mgrs);
  } catch (MSP::CCS::CoordinateConversionException& refusal) {
    return ErrorBitOf(refusal, MGRS_EASTING_ERROR | MGRS_NORTHING_ERROR);
  }
}
