#pragma once
// The MGRS conversions of GEOTRANS behind the C functions the module exports, on the ellipsoid set by
// Set_MGRS_Parameters (WGS 84 until then).

#ifdef __cplusplus
extern "C" {
#endif

// Error bits of the MGRS functions.
#define MGRS_NO_ERROR 0x0000
#define MGRS_LAT_ERROR 0x0001
#define MGRS_LON_ERROR 0x0002
#define MGRS_STRING_ERROR 0x0004
#define MGRS_PRECISION_ERROR 0x0008
#define MGRS_A_ERROR 0x0010
#define MGRS_INV_F_ERROR 0x0020
#define MGRS_EASTING_ERROR 0x0040
#define MGRS_NORTHING_ERROR 0x0080
#define MGRS_ZONE_ERROR 0x0100
#define MGRS_HEMISPHERE_ERROR 0x0200

// The longest MGRS text with its terminating NUL: zone, band, square letters and two 5-digit numbers.
#define MGRS_TEXT_SIZE 16
// The ellipsoid code with its terminating NUL.
#define MGRS_ELLIPSOID_CODE_SIZE 3

// Each conversion answers MGRS_NO_ERROR on success; otherwise the error bits of what it refused (the
// refused coordinate, or MGRS_STRING_ERROR for a reference that is not valid or a null pointer), and
// its outputs are untouched. A reference is a NUL-terminated text; an output reference is written
// with its NUL into a buffer of at least MGRS_TEXT_SIZE bytes. Angles are radians, `precision` is the
// digits per coordinate (0 for 100 km to 5 for 1 m), hemispheres are 'N' or 'S'.

// Sets the ellipsoid: semi-major axis in metres, flattening, and its two-letter code. Refused (with
// MGRS_A_ERROR, MGRS_INV_F_ERROR or MGRS_STRING_ERROR) for an axis not above 0, an inverse flattening
// outside 250 to 350, or a code that is not two characters.
long Set_MGRS_Parameters(double semiMajorAxis, double flattening, const char* ellipsoidCode);
// The ellipsoid in use; the code buffer holds at least MGRS_ELLIPSOID_CODE_SIZE bytes. Null outputs
// are skipped.
void Get_MGRS_Parameters(double* semiMajorAxis, double* flattening, char* ellipsoidCode);

long Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude);
// Refused latitudes outside ±π/2 and longitudes outside -π..2π report MGRS_LAT_ERROR, MGRS_LON_ERROR.
long Convert_Geodetic_To_MGRS(double latitude, double longitude, long precision, char* mgrs);
long Convert_MGRS_To_UTM(const char* mgrs, long* zone, char* hemisphere, double* easting, double* northing);
long Convert_UTM_To_MGRS(long zone, char hemisphere, double easting, double northing, long precision, char* mgrs);
long Convert_MGRS_To_UPS(const char* mgrs, char* hemisphere, double* easting, double* northing);
long Convert_UPS_To_MGRS(char hemisphere, double easting, double northing, long precision, char* mgrs);

#ifdef __cplusplus
}
#endif
