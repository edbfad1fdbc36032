#pragma once
// The checks of a map background service that the user configured, run before the map browser is
// told to use it. Each takes the argument list the caller builds for the browser's
// "set_leaflat_options" message and reads, without changing it:
//   0 the service URL (TMS: a URL template with "{x}", "{y}" and "{z}"), 3 the minimum zoom,
//   4 the maximum zoom, and for WMS 6 the layer names, 7 the image format, 8 the version,
//   9 the coordinate reference system.
// Each returns 1 with an empty error text when the service is usable, else 0 with the reason in the
// error text, which the caller shows. Nothing is thrown. The TMS and WMS checks run on the calling
// thread, block it for one download and show the busy cursor meanwhile; the reply stays in a
// temporary file of the work folder for the purge.

#include "web/CefListValue.h"

#include <string>

namespace tms_tools {

// The TMS check's test point, in degrees, fetched at zoom 10.
inline constexpr double kTestLongitude = -0.0015;
inline constexpr double kTestLatitude = 51.4769;
// The WMS check's box around the test point: 0.00004 degrees to each side, stored in radians.
inline constexpr double kTestBoxHalfSideDegrees = 0.00004;
inline constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;
inline constexpr double kTestBoxWest = (kTestLongitude - kTestBoxHalfSideDegrees) * kRadiansPerDegree;
inline constexpr double kTestBoxSouth = (kTestLatitude - kTestBoxHalfSideDegrees) * kRadiansPerDegree;
inline constexpr double kTestBoxEast = (kTestLongitude + kTestBoxHalfSideDegrees) * kRadiansPerDegree;
inline constexpr double kTestBoxNorth = (kTestLatitude + kTestBoxHalfSideDegrees) * kRadiansPerDegree;

// Downloads the test point's tile at zoom 10 through the URL template and accepts an image.
int ValidateTMSService(const CefListValue& arguments, std::string& error);
// Downloads a 1024 x 1024 GetMap image of the test box, with the styles of [TileLayerSettings]
// TileLayer_WMS_styles, and accepts an image.
int ValidateWMSService(const CefListValue& arguments, std::string& error);
// Checks the form of the server URL and the zoom levels; sends nothing.
int ValidateESRIService(const CefListValue& arguments, std::string& error);

}  // namespace tms_tools
