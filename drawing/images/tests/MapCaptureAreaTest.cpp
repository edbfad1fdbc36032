/*
 * Checks the arithmetic behind the map captures: measuring a box given in radians, limiting its
 * sides, framing it in world units, and the text forms of bounds and number lists. The tests call
 * free functions with plain values, so no drawing, download or picture is needed. Where a box
 * comes from WmsBoundingBox, its result is passed on to MeasureGround as in a real capture.
 */
#include "drawing/images/MapCaptureArea.h"

#include "geometry/kDgmScale.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kEarthRadiusKm = 6371.01;

TEST(MapCaptureArea, MeasuresWidthAlongTheSouthEdgeAndHeightAlongTheWestEdge)
{
  // At the equator an angle of a / R radians is a km.
  const GroundSize size = MeasureGround({0, 0, 1 / kEarthRadiusKm, 2 / kEarthRadiusKm});
  EXPECT_NEAR(size.width, 1000, 1e-6);
  EXPECT_NEAR(size.height, 2000, 1e-6);
  // At 60 degrees south the south edge of the same longitudes is half as long.
  const double south = -std::numbers::pi / 3;
  const GroundSize southern = MeasureGround({0, south, 1 / kEarthRadiusKm, south + 2 / kEarthRadiusKm});
  EXPECT_NEAR(southern.width, 500, 1e-3);
}

// The limit of 15000 feet is 4572 m. The closest cases lie one foot to either side, so rounding
// cannot decide them.
TEST(MapCaptureArea, RefusesSidesOf15000FeetOrMore)
{
  struct Case {
    const char* name;
    double latitude;
    double sideFeet;
    bool accepted;
  } cases[] = {
      {"14000 ft near the equator", 1, 14000, true},
      {"16000 ft near the equator", 1, 16000, false},
      {"16000 ft far north, where the width shrinks", 70, 16000, false},
      {"just under the limit", 0, 14999, true},
      {"just over the limit", 0, 15001, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWithinCaptureLimit(MeasureGround(WmsBoundingBox(-73.5, c.latitude, c.sideFeet))), c.accepted) << c.name;
}

TEST(MapCaptureArea, FrameIsCentredInTheScalesWorldUnits)
{
  const GroundSize size{1000, 2000};
  // At a resolution of 100 a metre is 100 units: 1000 m are 100000, half on each side of 0. The
  // top is the larger y because y grows upwards.
  const SRect metres = CaptureFrame(size, kDgmScale(kDgmScale::kPageInch, kDgmScale::kMetre, 10, 100));
  EXPECT_EQ(metres, SRect(-50000, 100000, 50000, -100000));
  // 1000 m is 3280.84 ft: 328084 logical units at a resolution of 100.
  const SRect feet = CaptureFrame(size, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10, 100));
  EXPECT_EQ(feet.Width(), 328084);
  EXPECT_EQ(feet.Height(), 656168);
  EXPECT_EQ(feet.Qry_Center(), SPoint(0, 0));
}

TEST(MapCaptureArea, AnAreaReachingThePoleHasNoWidth)
{
  // Half the side is 5000 feet or 1524 m, but the pole is only about 1112 m from latitude 89.99,
  // so the box reaches past it.
  const MapBounds box = WmsBoundingBox(10, 89.99, 10000);
  const GroundSize size = MeasureGround(box);
  EXPECT_NEAR(size.width, 0, 1e-6);
  EXPECT_TRUE(IsWithinCaptureLimit(size));
  EXPECT_EQ(CaptureFrame(size, kDgmScale(kDgmScale::kPageInch, kDgmScale::kMetre, 10, 100)).Width(), 0);
}

TEST(MapCaptureArea, BoundsTextHoldsRadiansWithSixDecimals)
{
  EXPECT_EQ(MapBoundsText({-1.28312345, 0.6946, -1.2829, 0.6948}), "-1.283123,0.694600,-1.282900,0.694800");
}

// Empty fields are passed over, but a field that is not wholly a number voids the list. In the
// second case three empty fields drop out and two numbers remain.
TEST(MapCaptureArea, ReadsNumberLists)
{
  struct Case {
    const char* name;
    const char* text;
    std::size_t count;
    std::optional<std::vector<double>> expected;
  } cases[] = {
      {"four numbers", "-73.5,39.8,-73.4,39.9", 4, std::vector<double>{-73.5, 39.8, -73.4, 39.9}},
      {"empty fields are skipped", ",-73.5,,39.8,", 2, std::vector<double>{-73.5, 39.8}},
      {"blanks around numbers", " 1.5 , 2", 2, std::vector<double>{1.5, 2}},
      {"only the first are taken", "1,2,3", 2, std::vector<double>{1, 2}},
      {"too few", "-73.5,39.8,-73.4", 4, std::nullopt},
      {"a field that is no number", "1,north,3,4", 4, std::nullopt},
      {"a number followed by text", "1,2x,3,4", 4, std::nullopt},
      {"empty", "", 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadNumberList(c.text, c.count), c.expected) << c.name;
}

}  // namespace
