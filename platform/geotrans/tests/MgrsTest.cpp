#include "geotrans/Mgrs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

TEST(Mgrs, AReferenceConvertsToRadians)
{
  double latitude = 0;
  double longitude = 0;
  ASSERT_EQ(Convert_MGRS_To_Geodetic("18SUJ2348306479", &latitude, &longitude), MGRS_NO_ERROR);
  // The south-west corner of the 1 m square, by the UTM inverse series on WGS 84.
  EXPECT_NEAR(latitude * kDegreesPerRadian, 38.8894628, 1e-6);
  EXPECT_NEAR(longitude * kDegreesPerRadian, -77.0352420, 1e-6);
}

TEST(Mgrs, AnInvalidReferenceLeavesTheOutputs)
{
  for (const std::string& text :
       std::vector<std::string>{"", "18SUJ23483064791", "XYZ", "99ZZZ1", std::string(200, '1')}) {
    double latitude = 1;
    double longitude = 2;
    EXPECT_EQ(Convert_MGRS_To_Geodetic(text.c_str(), &latitude, &longitude), MGRS_STRING_ERROR) << text;
    EXPECT_EQ(latitude, 1) << text;
    EXPECT_EQ(longitude, 2) << text;
  }
  double value = 0;
  EXPECT_EQ(Convert_MGRS_To_Geodetic(nullptr, &value, &value), MGRS_STRING_ERROR);
}

TEST(Mgrs, RefusedGeodeticInputsReportTheirBits)
{
  char text[MGRS_TEXT_SIZE] = "untouched";
  EXPECT_EQ(Convert_Geodetic_To_MGRS(2.0, 0.0, 5, text), MGRS_LAT_ERROR);
  EXPECT_EQ(Convert_Geodetic_To_MGRS(0.0, -4.0, 5, text), MGRS_LON_ERROR);
  EXPECT_EQ(Convert_Geodetic_To_MGRS(0.0, 0.0, 6, text), MGRS_PRECISION_ERROR);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(Convert_Geodetic_To_MGRS(0.5, 0.5, 5, nullptr), MGRS_STRING_ERROR);
}

}  // namespace
