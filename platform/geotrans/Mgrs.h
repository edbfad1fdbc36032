#pragma once
// The MGRS conversions of GEOTRANS behind the C functions the module exports, on the WGS 84 ellipsoid.

#ifdef __cplusplus
extern "C" {
#endif

// Error bits of the MGRS functions.
#define MGRS_NO_ERROR 0x0000
#define MGRS_LAT_ERROR 0x0001
#define MGRS_LON_ERROR 0x0002
#define MGRS_STRING_ERROR 0x0004
#define MGRS_PRECISION_ERROR 0x0008

// The longest MGRS text with its terminating NUL: zone, band, square letters and two 5-digit numbers.
#define MGRS_TEXT_SIZE 16

// Converts the MGRS grid reference, a NUL-terminated text, to geodetic latitude and longitude in
// radians. MGRS_NO_ERROR on success; MGRS_STRING_ERROR, both outputs untouched, when the text is not
// a valid reference (or any pointer is null).
long Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude);

// Converts geodetic latitude and longitude in radians to an MGRS grid reference of `precision`
// digits per coordinate (0 for 100 km to 5 for 1 m), written with its NUL into `mgrs`, which holds
// at least MGRS_TEXT_SIZE bytes. MGRS_NO_ERROR on success; otherwise the error bits of the refused
// inputs (latitude outside ±π/2, longitude outside -π..2π, precision outside 0..5), `mgrs` untouched.
long Convert_Geodetic_To_MGRS(double latitude, double longitude, long precision, char* mgrs);

#ifdef __cplusplus
}
#endif
