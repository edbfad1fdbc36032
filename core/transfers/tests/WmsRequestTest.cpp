/*
 * Tests the steps that lead to a WMS GetMap request: a centre in degrees and a side in feet become
 * a box in radians, box and layer settings become the request object, and a server URL is split
 * into scheme flag, host, port and object. Expected values are worked out here rather than taken
 * from the tested functions. The tables stream each row's name into its expectations, which tells
 * the failing row.
 */
#include "core/transfers/WmsRequest.h"

#include "core/base/MathUtil.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Has to match the radius behind WmsBoundingBox: with 6371 instead, the 1 km angle would shift by
// about 2.5e-10 radians, far beyond the 1e-12 tolerance below.
constexpr double kEarthRadiusKm = 6371.01;

// Independent of the code under test: printf's "%.16f" of the degrees.
std::string Degrees(double radians)
{
  char text[64];
  std::snprintf(text, sizeof text, "%.16f", RadToDeg(radians));
  return text;
}

TEST(WmsRequest, BoundingBoxOfCentreAndSide)
{
  struct Case {
    const char* name;
    double longitude;
    double latitude;
    double sideFeet;
    // West, south, east, north in radians, while the centre is in degrees. At latitude 89.99,
    // 10000 ft is an angle of about 0.0137 degrees, which passes the pole, so north stops at 90.
    // From longitude 179.999, 14000 ft reaches about 180.018, which wraps to -179.982.
    MapBounds expected;
  } cases[] = {
      // 6561.68 ft is 2 km: half the side is 1 km, one radian of 6371.01 km away.
      {"at the equator half the side is the angle both ways",
       0,
       0,
       6561.68,
       {-1 / kEarthRadiusKm, -1 / kEarthRadiusKm, 1 / kEarthRadiusKm, 1 / kEarthRadiusKm}},
      {"near the pole every longitude, latitude clamped",
       10,
       89.99,
       10000,
       {-kPi, DegToRad(89.99) - 10000 / 6561.68 / kEarthRadiusKm, kPi, kPi / 2}},
      {"across the date line east wraps below west",
       179.999,
       0,
       14000,
       {DegToRad(179.999) - 14000 / 6561.68 / kEarthRadiusKm, -14000 / 6561.68 / kEarthRadiusKm,
        DegToRad(179.999) + 14000 / 6561.68 / kEarthRadiusKm - 2 * kPi, 14000 / 6561.68 / kEarthRadiusKm}},
  };
  for (const Case& c : cases) {
    const MapBounds box = WmsBoundingBox(c.longitude, c.latitude, c.sideFeet);
    EXPECT_NEAR(box.west, c.expected.west, 1e-12) << c.name;
    EXPECT_NEAR(box.south, c.expected.south, 1e-12) << c.name;
    EXPECT_NEAR(box.east, c.expected.east, 1e-12) << c.name;
    EXPECT_NEAR(box.north, c.expected.north, 1e-12) << c.name;
  }
}

TEST(WmsRequest, LongitudeHalfWidthGrowsWithLatitude)
{
  const MapBounds box = WmsBoundingBox(-73.5, 60, 6561.68);
  // At 60 degrees a circle of the same angular radius spans about twice the longitude.
  EXPECT_NEAR(box.east - box.west, 2 * std::asin(std::sin(1 / kEarthRadiusKm) / 0.5), 1e-12);
  // The width alone would also fit a box lying elsewhere; this checks that the west edge lies west
  // of the centre.
  EXPECT_LT(box.west, DegToRad(-73.5));
}

TEST(WmsRequest, ObjectNamesTheReferenceSystemAndOrdersTheBox)
{
  const MapBounds box{-1.2831, 0.6946, -1.2829, 0.6948};
  const std::string lonFirst =
      Degrees(box.west) + "," + Degrees(box.south) + "," + Degrees(box.east) + "," + Degrees(box.north);
  // Each corner's pair is swapped; the south-west corner still comes first.
  const std::string latFirst =
      Degrees(box.south) + "," + Degrees(box.west) + "," + Degrees(box.north) + "," + Degrees(box.east);
  struct Case {
    const char* name;
    const char* version;
    const char* crs;
    const std::string& bbox;
    const char* systemParameter;
  } cases[] = {
      {"EPSG:4326 with 1.3.0 sends latitude first", "1.3.0", "EPSG:4326", latFirst, "crs"},
      {"the reference system in lower case matches", "1.3.0", "epsg:4326", latFirst, "crs"},
      {"CRS:84 with 1.3.0 sends longitude first", "1.3.0", "CRS:84", lonFirst, "crs"},
      {"1.1.1 always sends srs, longitude first", "1.1.1", "EPSG:4326", lonFirst, "srs"},
  };
  for (const Case& c : cases) {
    const WmsLayerSettings settings{c.version, c.crs, "default", "roads", "image/jpeg"};
    // Comparing the whole string fixes the parameter order too, and shows that the reference
    // system goes out as the caller spelt it: epsg:4326 stays in lower case.
    EXPECT_EQ(WmsGetMapObject("/wms", settings, box), "/wms?request=GetMap&bbox=" + c.bbox + "&version=" + c.version +
                                                          "&format=image/jpeg&layers=roads&styles=default&" +
                                                          c.systemParameter + "=" + c.crs + "&width=1024&height=1024")
        << c.name;
  }
}

TEST(WmsRequest, ObjectValuesArePercentEncoded)
{
  // Left raw, '&' would start another parameter, '#' would end the query and '+' may be read as a
  // space. The '&' on both sides of each searched text proves where the value ends.
  const WmsLayerSettings settings{"1.1.1", "EPSG:4326", "a+b#c", "roads & rails", "image/png"};
  const std::string object = WmsGetMapObject("/wms", settings, MapBounds{});
  EXPECT_NE(object.find("&layers=roads%20%26%20rails&"), std::string::npos) << object;
  EXPECT_NE(object.find("&styles=a%2Bb%23c&"), std::string::npos) << object;
  EXPECT_NE(object.find("&srs=EPSG:4326&"), std::string::npos) << object;
}

TEST(WmsRequest, SplitsTheServerUrl)
{
  struct Case {
    const char* name;
    const char* url;
    bool secure;
    const char* host;
    int port;
    const char* object;
  } cases[] = {
      {"no scheme with a port", "host:8080/wms", false, "host", 8080, "/wms"},
      {"no scheme, no port takes 80", "host/wms?map=a", false, "host", 80, "/wms?map=a"},
      {"no '/' after the host: no host, the whole URL as object", "host:8080", false, "", 80, "host:8080"},
      {"https is kept, on 443", "https://maps.example/wms", true, "maps.example", 443, "/wms"},
      {"http with a port", "http://maps.example:81/wms", false, "maps.example", 81, "/wms"},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so no expectation can pass on a value left by the row before.
    MapServiceUrl parts;
    ASSERT_TRUE(SplitWmsServerUrl(c.url, parts)) << c.name;
    EXPECT_EQ(parts.secure, c.secure) << c.name;
    EXPECT_EQ(parts.host, c.host) << c.name;
    EXPECT_EQ(parts.port, c.port) << c.name;
    EXPECT_EQ(parts.object, c.object) << c.name;
  }
  MapServiceUrl parts;
  EXPECT_FALSE(SplitWmsServerUrl("ftp://maps.example/wms", parts));
}

}  // namespace
