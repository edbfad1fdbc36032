#pragma once
// The MGRS conversion of GEOTRANS behind the C function the module exports, on the WGS 84 ellipsoid.

#ifdef __cplusplus
extern "C" {
#endif

// Error bits of the MGRS functions.
#define MGRS_NO_ERROR 0x0000
#define MGRS_STRING_ERROR 0x0004

// Converts the MGRS grid reference, a NUL-terminated text, to geodetic latitude and longitude in
// radians. MGRS_NO_ERROR on success; MGRS_STRING_ERROR, both outputs untouched, when the text is not
// a valid reference (or any pointer is null).
long Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude);

#ifdef __cplusplus
}
#endif
