/*
 * Checks the exported MGRS functions against known positions, by converting to a reference and
 * back, and by their error bits. Outputs are preset to recognisable values so that a refused call
 * can be shown to leave them alone. The ellipsoid is shared by the whole process, and most tests
 * count on WGS 84, so the test that changes it sets it back at the end.
 */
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
  // Zone 18, band S, square UJ, then five digits each of easting (23483) and northing (06479).
  ASSERT_EQ(Convert_MGRS_To_Geodetic("18SUJ2348306479", &latitude, &longitude), MGRS_NO_ERROR);
  // The south-west corner of the 1 m square, by the UTM inverse series on WGS 84.
  EXPECT_NEAR(latitude * kDegreesPerRadian, 38.8894628, 1e-6);
  EXPECT_NEAR(longitude * kDegreesPerRadian, -77.0352420, 1e-6);
}

TEST(Mgrs, AnInvalidReferenceLeavesTheOutputs)
{
  // "18SUJ23483064791" has eleven digits, which cannot be split evenly between easting and
  // northing; the last text is far longer than any reference.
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
  // Each call has one bad argument, so the answer must be exactly that bit. 2.0 is above π/2
  // (about 1.571) and -4.0 is below -π.
  EXPECT_EQ(Convert_Geodetic_To_MGRS(2.0, 0.0, 5, text), MGRS_LAT_ERROR);
  EXPECT_EQ(Convert_Geodetic_To_MGRS(0.0, -4.0, 5, text), MGRS_LON_ERROR);
  EXPECT_EQ(Convert_Geodetic_To_MGRS(0.0, 0.0, 6, text), MGRS_PRECISION_ERROR);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(Convert_Geodetic_To_MGRS(0.5, 0.5, 5, nullptr), MGRS_STRING_ERROR);
}

TEST(Mgrs, UtmGoesToAReferenceAndBack)
{
  char reference[MGRS_TEXT_SIZE] = "";
  ASSERT_EQ(Convert_UTM_To_MGRS(18, 'N', 323483.0, 4306479.0, 5, reference), MGRS_NO_ERROR);
  // The letters carry the hundreds of kilometres: easting 323483 leaves 23483 within its square,
  // and northing 4306479 leaves 06479.
  EXPECT_STREQ(reference, "18SUJ2348306479");
  long zone = 0;
  char hemisphere = 0;
  double easting = 0;
  double northing = 0;
  ASSERT_EQ(Convert_MGRS_To_UTM(reference, &zone, &hemisphere, &easting, &northing), MGRS_NO_ERROR);
  EXPECT_EQ(zone, 18);
  EXPECT_EQ(hemisphere, 'N');
  // The inputs are whole metres and five digits resolve one metre, so nothing is lost on the way.
  EXPECT_NEAR(easting, 323483.0, 1e-6);
  EXPECT_NEAR(northing, 4306479.0, 1e-6);
}

TEST(Mgrs, UpsGoesToAReferenceAndBack)
{
  char reference[MGRS_TEXT_SIZE] = "";
  // Easting and northing of 2,000,000 m are the false origin of UPS, so this point is the pole
  // itself.
  ASSERT_EQ(Convert_UPS_To_MGRS('S', 2000000.0, 2000000.0, 5, reference), MGRS_NO_ERROR);
  char hemisphere = 0;
  double easting = 0;
  double northing = 0;
  ASSERT_EQ(Convert_MGRS_To_UPS(reference, &hemisphere, &easting, &northing), MGRS_NO_ERROR) << reference;
  EXPECT_EQ(hemisphere, 'S');
  // The reference holds whole metres, so the way back may differ by up to one.
  EXPECT_NEAR(easting, 2000000.0, 1.0);
  EXPECT_NEAR(northing, 2000000.0, 1.0);
  EXPECT_NE(Convert_MGRS_To_UPS("18SUJ2348306479", &hemisphere, &easting, &northing), MGRS_NO_ERROR)
      << "a UTM reference is no UPS one";
}

TEST(Mgrs, RefusedGridInputsReportTheirBits)
{
  char text[MGRS_TEXT_SIZE] = "untouched";
  EXPECT_EQ(Convert_UTM_To_MGRS(0, 'N', 500000.0, 4000000.0, 5, text), MGRS_ZONE_ERROR);
  EXPECT_EQ(Convert_UTM_To_MGRS(18, 'X', 500000.0, 4000000.0, 5, text), MGRS_HEMISPHERE_ERROR);
  EXPECT_EQ(Convert_UTM_To_MGRS(18, 'N', 500000.0, 4000000.0, 9, text), MGRS_PRECISION_ERROR);
  // From here the wrapper's own checks pass and GEOTRANS refuses the values, so these lines also
  // test how its messages are turned into bits.
  EXPECT_EQ(Convert_UTM_To_MGRS(18, 'N', -5.0, 4000000.0, 5, text), MGRS_EASTING_ERROR);
  EXPECT_EQ(Convert_UTM_To_MGRS(18, 'N', 500000.0, -5.0, 5, text), MGRS_NORTHING_ERROR);
  EXPECT_EQ(Convert_UPS_To_MGRS('N', -5.0, 2000000.0, 5, text), MGRS_EASTING_ERROR);
  // One check covers every call above, since they all shared this buffer.
  EXPECT_STREQ(text, "untouched");
  long zone = 0;
  char hemisphere = 0;
  double value = 0;
  EXPECT_EQ(Convert_MGRS_To_UTM("XYZ", &zone, &hemisphere, &value, &value), MGRS_STRING_ERROR);
  EXPECT_EQ(Convert_MGRS_To_UTM(nullptr, &zone, &hemisphere, &value, &value), MGRS_STRING_ERROR);
}

TEST(Mgrs, TheEllipsoidCanBeSetAndRead)
{
  double axis = 0;
  double flattening = 0;
  char code[MGRS_ELLIPSOID_CODE_SIZE] = "";
  // Expects the defaults, so no earlier test in the same process may leave another ellipsoid set.
  Get_MGRS_Parameters(&axis, &flattening, code);
  EXPECT_EQ(axis, 6378137.0);
  EXPECT_EQ(flattening, 1 / 298.257223563);
  EXPECT_STREQ(code, "WE");
  EXPECT_EQ(Set_MGRS_Parameters(-1.0, flattening, "WE"), MGRS_A_ERROR);
  // An inverse flattening of 100 lies below the accepted 250.
  EXPECT_EQ(Set_MGRS_Parameters(axis, 1 / 100.0, "WE"), MGRS_INV_F_ERROR);
  EXPECT_EQ(Set_MGRS_Parameters(axis, flattening, "WGS"), MGRS_STRING_ERROR);
  // International 1924: the same reference names another position.
  ASSERT_EQ(Set_MGRS_Parameters(6378388.0, 1 / 297.0, "IN"), MGRS_NO_ERROR);
  double latitude = 0;
  double longitude = 0;
  ASSERT_EQ(Convert_MGRS_To_Geodetic("18SUJ2348306479", &latitude, &longitude), MGRS_NO_ERROR);
  // A null output is skipped while the others are still filled.
  Get_MGRS_Parameters(&axis, nullptr, code);
  EXPECT_EQ(axis, 6378388.0);
  EXPECT_STREQ(code, "IN");
  // Restores the default for the comparison below and for any test that runs later.
  ASSERT_EQ(Set_MGRS_Parameters(6378137.0, 1 / 298.257223563, "WE"), MGRS_NO_ERROR);
  double wgsLatitude = 0;
  ASSERT_EQ(Convert_MGRS_To_Geodetic("18SUJ2348306479", &wgsLatitude, &longitude), MGRS_NO_ERROR);
  // 1e-5 degrees of latitude is roughly a metre on the ground, far more than rounding could cause,
  // so the ellipsoid must really have been used.
  EXPECT_GT(std::fabs(latitude - wgsLatitude) * kDegreesPerRadian, 1e-5);
}

}  // namespace
