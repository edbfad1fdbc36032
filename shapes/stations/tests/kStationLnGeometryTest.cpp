/*
 * Checks the arithmetic of a station line: where its ends and points lie, and how rotating,
 * scaling, transforming and moving change them. Points store a station along the line and an
 * offset to its left, both relative to the zero point, so positions are worked out from the line's
 * origin and angle when asked for. The remaining tests cover the texts for stations, sides and
 * points, the search for the nearest point, and copying. They need no drawing context, and
 * expected values are mostly worked out by hand.
 */
#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/kDgmScale.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kstationln_geometry_test {
// Both scales work out at 100 logical units to the world unit, a foot here and a metre below,
// which the station cases rely on.
const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
const kDgmScale kMetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);

std::unique_ptr<kStationPt> Point(std::int32_t station, std::int32_t offset, const char* id = "")
{
  return std::make_unique<kStationPt>(station, offset, id, "");
}

// The angle is rounded to whole degrees first, and a multiple of 90 then puts both ends exactly on
// the axis. Without this, 90.4 degrees would shift the ahead end sideways by about 38 units over
// its length of 5500.
TEST(kStationLnGeometryTest, TheBaselineIsStraightenedAtWholeQuarterTurns)
{
  struct Case {
    const char* name;
    double angle;
    bool sameX;  // both ends on the zero point's x (else on its y)
  };
  const Case cases[] = {
      {"exactly 90 degrees", std::numbers::pi / 2, true},     {"rounding to 90 degrees", 90.4 * kOneDegree, true},
      {"rounding to 270 degrees", 269.6 * kOneDegree, true},  {"180 degrees", std::numbers::pi, false},
      {"rounding to 360 degrees", 359.7 * kOneDegree, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kStationLn line(SPoint(1234, -567), c.angle, 0.0);
    const SPoint ahead = line.Qry_ForwardEnd();
    const SPoint behind = line.Qry_BackwardEnd();
    if (c.sameX) {
      EXPECT_EQ(ahead.x, 1234);
      EXPECT_EQ(behind.x, 1234);
    } else {
      EXPECT_EQ(ahead.y, -567);
      EXPECT_EQ(behind.y, -567);
    }
  }
  // 45 degrees stays as turned.
  const kStationLn diagonal(SPoint(0, 0), std::numbers::pi / 4, 0.0);
  // 5500 times the cosine of 45 degrees is 3889.09, rounded to 3889 on both axes.
  EXPECT_EQ(diagonal.Qry_ForwardEnd(), SPoint(3889, 3889));
}

TEST(kStationLnGeometryTest, PointsLieAlongAndLeftOfTheMeasuringDirection)
{
  const kStationLn east(SPoint(10, 20), 0.0, 0.0);
  // Station and offset are added to the origin: 10 + 100 and 20 + 50. Negative values go behind
  // and to the right.
  EXPECT_EQ(east.Qry_PointPosition(kStationPt(100, 50, "", "")), SPoint(110, 70));
  EXPECT_EQ(east.Qry_PointPosition(kStationPt(-30, -40, "", "")), SPoint(-20, -20));
  // Turned a quarter counter-clockwise, ahead is up and left is -x.
  const kStationLn north(SPoint(10, 20), std::numbers::pi / 2, 0.0);
  // The offset of 50 now lowers x, 10 - 50 = -40, and the station of 100 raises y, 20 + 100 = 120.
  EXPECT_EQ(north.Qry_PointPosition(kStationPt(100, 50, "", "")), SPoint(-40, 120));
}

TEST(kStationLnGeometryTest, RotatingNormalisesTheAngle)
{
  struct Case {
    const char* name;
    double by;
    double expected;
  };
  // 6.28 is about 0.003 short of a full turn and counts as 0, like 0.004 just above it. The
  // negative case adds 6.28318531, a full turn rounded to eight decimals: the exact value would
  // differ by about 3e-9 and fail the tolerance of 1e-12.
  const Case cases[] = {
      {"near zero snaps to 0", 0.004, 0.0},
      {"near the full turn snaps to 0", 6.28, 0.0},
      {"negative wraps", -0.5, 5.78318531},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStationLn line(SPoint(0, 0), 0.0, 0.0);
    line.Exec_Rotate(c.by);
    EXPECT_NEAR(line.Qry_Angle(), c.expected, 1e-12);
  }
  kStationLn turned(SPoint(100, 0), 0.0, 0.0);
  // The zero point circles the given centre and the line turns by the same angle, so the figure
  // stays rigid.
  turned.Exec_RotateAround(std::numbers::pi / 2, SPoint(0, 0));
  EXPECT_EQ(turned.Qry_Origin(), SPoint(0, 100));
  EXPECT_DOUBLE_EQ(turned.Qry_Angle(), std::numbers::pi / 2);
}

TEST(kStationLnGeometryTest, ScalingMultipliesLengthsStationsAndOffsetsRoundingHalvesAway)
{
  kStationLn line(SPoint(10, -20), 0.0, 0.0);
  line.Qry_StationPoints().push_back(Point(5, -3));
  // The scaling is about the drawing's origin, so the zero point moves from (10, -20) to (20, -40)
  // along with the lengths.
  line.Exec_Scale(2.0);
  EXPECT_EQ(line.Qry_Origin(), SPoint(20, -40));
  EXPECT_EQ(line.Qry_ForwardLength(), 11000);
  EXPECT_EQ(line.Qry_BackwardLength(), 1000);
  EXPECT_EQ(line.Qry_StationPoints()[0]->Qry_Station(), 10);
  EXPECT_EQ(line.Qry_StationPoints()[0]->Qry_Offset(), -6);
  // A half: 5 x 0.5 = 2.5 becomes 3 and -1.5 becomes -2, away from zero.
  kStationLn halves(SPoint(0, 0), 0.0, 0.0);
  halves.Qry_StationPoints().push_back(Point(5, -3));
  // Rounding towards positive infinity would also give 3 but would turn -1.5 into -1, so the
  // negative offset is what tells the two apart.
  halves.Exec_Scale(0.5);
  EXPECT_EQ(halves.Qry_StationPoints()[0]->Qry_Station(), 3);
  EXPECT_EQ(halves.Qry_StationPoints()[0]->Qry_Offset(), -2);
  // 1 changes nothing.
  kStationLn same(SPoint(7, 7), 0.0, 0.0);
  same.Exec_Scale(1.0);
  EXPECT_EQ(same.Qry_Origin(), SPoint(7, 7));
  EXPECT_EQ(same.Qry_ForwardLength(), 5500);
}

TEST(kStationLnGeometryTest, ATransformStretchesStationsAlongAndOffsetsAcross)
{
  kStationLn line(SPoint(10, 10), 0.0, 0.0);
  line.Qry_StationPoints().push_back(Point(100, 40));
  SMatrix matrix;
  // Unequal factors show which one each value takes. The line runs along x, so its lengths and
  // stations double, while offsets, lying along y, triple: 40 becomes 120.
  matrix.SetScaling(2.0, 3.0, SPoint(0, 0));
  line.Exec_Transform(matrix);
  EXPECT_EQ(line.Qry_Origin(), SPoint(20, 30));
  EXPECT_EQ(line.Qry_ForwardLength(), 11000);
  EXPECT_EQ(line.Qry_BackwardLength(), 1000);
  EXPECT_EQ(line.Qry_StationPoints()[0]->Qry_Station(), 200);
  EXPECT_EQ(line.Qry_StationPoints()[0]->Qry_Offset(), 120);
  EXPECT_NEAR(line.Qry_Angle(), 0.0, 1e-9);
}

TEST(kStationLnGeometryTest, OffsettingMovesOnlyTheZeroPoint)
{
  kStationLn line(SPoint(10, 10), 0.0, 0.0);
  line.Qry_StationPoints().push_back(Point(100, 40));
  line.Exec_Offset(SPoint(5, -5));
  EXPECT_EQ(line.Qry_Origin(), SPoint(15, 5));
  EXPECT_EQ(line.Qry_StationPoints()[0]->Qry_Station(), 100);
  // The point follows without being touched: 15 + 100 = 115 and 5 + 40 = 45.
  EXPECT_EQ(line.Qry_PointPosition(*line.Qry_StationPoints()[0]), SPoint(115, 45));
}

TEST(kStationLnGeometryTest, StationsReadAsIncrementsPlusTheRest)
{
  struct Case {
    const char* name;
    const kDgmScale& scale;
    bool metric;
    WORD increment;
    std::int32_t station;
    std::string head;
    double rest;  // in the scale's world unit
  };
  // 21500 units are 215 feet, two increments of 100 and 15 left over. Behind the zero point the
  // sign goes to the front and the rest stays positive, so -215 reads as -2 and 15, not as -3 and
  // 85. In metres, 23.5 with an increment of 10 gives 2 and 3.5.
  const Case cases[] = {
      {"ahead", kFeet, false, 100, 21500, "2+", 15.0},
      {"behind", kFeet, false, 100, -21500, "-2+", 15.0},
      {"within the first increment", kFeet, false, 100, 9900, "0+", 99.0},
      {"metric", kMetres, true, 10, 2350, "2+", 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStationLn line;
    line.SetIncrement(c.increment);
    std::string text;
    line.FormatStation(text, c.station, c.scale, c.metric, true);
    // The rest is formatted by the scale itself, so this test pins the split and not the number
    // format.
    EXPECT_EQ(text, c.head + c.scale.FormatWorldValue(c.rest, c.metric, true, 2));
  }
  kStationLn plain;
  // An increment of 1 switches the split off, and the station reads as a plain distance.
  plain.SetIncrement(1);
  std::string text;
  plain.FormatStation(text, 21500, kFeet, false, true);
  EXPECT_EQ(text, FormatFmDistance(21500, kFeet, false, true));
}

TEST(kStationLnGeometryTest, SideTextsNameTheSideLetters)
{
  FakeStringTable strings;
  strings.Set(5585, "Left (%c)");
  strings.Set(5586, "Right (%c)");
  strings.Set(8616, "N");
  strings.Set(8617, "S");
  const kStationLn line;
  std::vector<std::string> texts;
  line.Qry_SideTexts(texts);
  // The left side comes first, and each letter takes the place of %c in its side's text.
  EXPECT_EQ(texts, (std::vector<std::string>{"Left (N)", "Right (S)"}));
}

TEST(kStationLnGeometryTest, DisplayTextsJoinIdentifierAndDescription)
{
  struct Case {
    const char* id;
    const char* description;
    const char* expected;
  };
  // The dash appears only between two texts, so one empty part leaves no stray separator.
  const Case cases[] = {{"7", "Blood stain", "7 - Blood stain"}, {"7", "", "7"}, {"", "Blood stain", "Blood stain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(kStationPt(0, 0, c.id, c.description).Qry_DisplayText(), c.expected);
  }
}

TEST(kStationLnGeometryTest, TheNearestPointKeepsTheFirstOnTies)
{
  kStationLn line;
  std::string text;
  SPoint position;
  // Without points there is no answer, and the return value says so.
  EXPECT_FALSE(line.Qry_NearestPoint(SPoint(0, 0), position, text));
  line.Qry_StationPoints().push_back(Point(100, 0, "a"));
  line.Qry_StationPoints().push_back(Point(-100, 0, "b"));
  line.Qry_StationPoints().push_back(Point(50, 0, "c"));
  ASSERT_TRUE(line.Qry_NearestPoint(SPoint(0, 0), position, text));
  EXPECT_EQ(text, "c");
  EXPECT_EQ(position, SPoint(50, 0));
  ASSERT_TRUE(line.Qry_NearestPoint(SPoint(0, 300), position, text));
  // The distances are about 304 to "c" and 316 to the other two, so the whole distance counts.
  EXPECT_EQ(text, "c");
  // With "c" removed, "a" and "b" are equally far from (0, 7), and the one added first wins.
  line.Qry_StationPoints().pop_back();
  ASSERT_TRUE(line.Qry_NearestPoint(SPoint(0, 7), position, text));
  EXPECT_EQ(text, "a");
  SPoint snapped;
  // Snapping goes through the interface and gives the position of the nearest point, here "b",
  // about 10 away.
  ASSERT_TRUE(static_cast<const IFieldSnapSource&>(line).Qry_SnapPoint(SPoint(-90, 3), snapped));
  EXPECT_EQ(snapped, SPoint(-100, 0));
}

TEST(kStationLnGeometryTest, AssignmentReplacesThePointsByClones)
{
  kStationLn source(SPoint(5, 6), 1.0, 2.0);
  // The values differ from the defaults, so a field missed by the assignment would show up in the
  // target.
  source.SetIncrement(10);
  source.SetLetters('N', 'S', 'W', 'E');
  source.SetMarkers(true);
  source.Qry_StationPoints().push_back(std::make_unique<kStationPt>(1, 2, "x", "y"));
  kStationLn target;
  target.Qry_StationPoints().push_back(Point(9, 9));
  target = source;
  ASSERT_EQ(target.Qry_StationPoints().size(), 1u);
  // The line owns its points through unique pointers, so a copy needs points of its own. Shared
  // ones would be changed or deleted through either line.
  EXPECT_NE(target.Qry_StationPoints()[0].get(), source.Qry_StationPoints()[0].get());
  EXPECT_EQ(target.Qry_StationPoints()[0]->Qry_DisplayText(), "x - y");
  EXPECT_EQ(target.Qry_Origin(), SPoint(5, 6));
  EXPECT_DOUBLE_EQ(target.Qry_SecondValue(), 2.0);
  EXPECT_EQ(target.Qry_Increment(), 10);
  // The third letter passed to SetLetters is the one for the left side.
  EXPECT_EQ(target.Qry_LeftLetter(), 'W');
  EXPECT_EQ(target.Qry_PrintOptions(), 6);
  // Clone returns the base type, so the cast proves that the copy is a full station line.
  const std::unique_ptr<kShape> clone = source.Clone();
  auto* copy = dynamic_cast<kStationLn*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_StationPoints().size(), 1u);
}
}  // namespace kstationln_geometry_test
