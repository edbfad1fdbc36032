/*
 * Checks the plane geometry helpers on integer points with y pointing up: angles, midpoints,
 * snapping, nearest points, turns, crossings, bisectors and point-in-polygon. The usual pattern is
 * a local table of cases walked by a loop, with single checks around it for degenerate input or
 * coordinates near the 32-bit limits. The tests share no state, so their order does not matter.
 * Where a helper returns a rounded point, the expected values also fix which way it rounds.
 */
#include "geometry/PointMath.h"

#include "core/base/MathUtil.h"
#include "geometry/SPointArray.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
struct AngleCase {
  SPoint p;
  SPoint q;
  double angle;
};

TEST(PointMath, LineAngleIsClockwise)
{
  // Angles grow clockwise from the positive x axis within one full turn, so up and right at 45
  // degrees is 7/8 of a turn, not a negative angle. Coincident points have no direction and give
  // 0.
  const AngleCase cases[] = {
      {{0, 0}, {-10, 0}, kPi},
      {{0, 0}, {10, 0}, 0.0},
      {{5, 5}, {5, 5}, 0.0},
      {{0, 0}, {0, -10}, kPi / 2},             // straight down: a quarter turn clockwise
      {{0, 0}, {0, 10}, kFullTurn - kPi / 2},  // straight up
      {{0, 0}, {10, 10}, kFullTurn - kPi / 4},
      {{0, 0}, {-10, -10}, 3 * kPi / 4},
  };
  for (const AngleCase& c : cases)
    EXPECT_NEAR(LineAngle(c.p, c.q), c.angle, 1e-9) << c.q.x << "," << c.q.y;
  EXPECT_EQ(LineAngle(SPoint(0, 0), SPoint(0, 10)), kFullTurn - kPi / 2);
  EXPECT_NEAR(ReverseLineAngle(SPoint(0, 0), SPoint(0, 10)), kPi / 2, 1e-8);
  // Far-apart points do not overflow the horizontal ray.
  EXPECT_NEAR(LineAngle(SPoint(-2000000000, 0), SPoint(2000000000, -2000000000)), std::atan(0.5), 1e-9);
}

TEST(PointMath, AngleBetweenAndMidPoint)
{
  // The first point is the apex; the arm lengths, here 10 and 7, do not affect the angle.
  EXPECT_NEAR(AngleBetween(SPoint(0, 0), SPoint(10, 0), SPoint(0, 7)), kPi / 2, 1e-12);
  EXPECT_EQ(AngleBetween(SPoint(0, 0), SPoint(10, 0), SPoint(-3, 0)), kPi);
  // Must be exactly 0: a cosine rounded just above 1 would turn an arc cosine into NaN.
  EXPECT_EQ(AngleBetween(SPoint(0, 0), SPoint(10, 10), SPoint(3, 3)), 0.0);
  // An arm of zero length has no direction; the expected answer is a quarter turn.
  EXPECT_NEAR(AngleBetween(SPoint(0, 0), SPoint(0, 0), SPoint(3, 3)), kPi / 2, 1e-12);
  // Halves go towards the first point: 0 + 2.5 gives 2, while the swapped call below gives 5 - 2.5
  // = 3. Argument order therefore matters for odd differences.
  EXPECT_EQ(MidPoint(SPoint(0, 0), SPoint(5, -5)), SPoint(2, -2));
  EXPECT_EQ(MidPoint(SPoint(5, -5), SPoint(0, 0)), SPoint(3, -3));
  // The sum of the x values and the difference of the y values are both 4000000000, which 32 bits
  // cannot hold as a signed number.
  EXPECT_EQ(MidPoint(SPoint(2000000000, -2000000000), SPoint(2000000000, 2000000000)), SPoint(2000000000, 0));
}

struct SnapCase {
  SPoint point;
  SPoint expected;
};

TEST(PointMath, SnapPointToDiagonal)
{
  const SPoint centre(100, 100);
  // The signs of the offset choose the diagonal. (95, 90) lies 11.18 away, cut to 11; 11 * 0.7071
  // = 7.78 rounds to 8, giving (92, 92).
  const SnapCase cases[] = {
      {{110, 101}, {107, 107}},  // distance 10.04 truncated to 10, up and right
      {{90, 102}, {93, 107}},   {{95, 90}, {92, 92}}, {{101, 80}, {114, 86}}, {{100, 100}, {100, 100}},
  };
  for (const SnapCase& c : cases)
    EXPECT_EQ(SnapPointToDiagonal(c.point, centre), c.expected) << c.point.x << "," << c.point.y;
}

TEST(PointMath, SnapPointTo15Degrees)
{
  const SPoint centre(0, 0);
  // 1000 at d degrees counter-clockwise.
  auto at = [](double degrees) {
    return SPoint(RoundToInt(1000 * std::cos(degrees * kPi / 180)), RoundToInt(1000 * std::sin(degrees * kPi / 180)));
  };
  // The result changes halfway between steps, at 7.5 degrees: 7 falls to 0 and 8 rises to 15.
  // 359.6 has to wrap round to 0.
  const struct {
    double degrees;
    int snapped;
  } cases[] = {{7, 0}, {8, 15}, {22, 15}, {23, 30}, {-7, 0}, {-8, 345}, {90, 90}, {181, 180}, {359.6, 0}};
  for (const auto& c : cases) {
    const SPoint result = SnapPointTo15Degrees(at(c.degrees), centre);
    const double angle = std::atan2(result.y, result.x) * 180 / kPi;
    // atan2 reports 345 degrees as -15, so the remainder folds the difference into -180 to 180
    // before comparing.
    EXPECT_NEAR(std::remainder(angle - c.snapped, 360.0), 0.0, 0.1) << c.degrees;
    EXPECT_NEAR(SPoint::Distance(result, centre), 1000, 1.0) << c.degrees;
  }
  EXPECT_EQ(SnapPointTo15Degrees(centre, centre), centre);
  // The length is kept, not projected: the point is 1007.4 from the centre, so x becomes 1007 and
  // not 1000.
  EXPECT_EQ(SnapPointTo15Degrees(SPoint(1000, 122), centre), SPoint(1007, 0));
}

TEST(PointMath, SnapPointTo15DegreesAlongReference)
{
  const SPoint centre(0, 0);
  // The reference runs at 45 degrees; a point at 50 degrees snaps back onto it.
  const SPoint onRef = SnapPointTo15DegreesAlong(SPoint(643, 766), centre, SPoint(10, 10));
  EXPECT_NEAR(onRef.x, 707, 1);
  EXPECT_NEAR(onRef.y, 707, 1);
  EXPECT_EQ(SnapPointTo15DegreesAlong(centre, centre, SPoint(1, 1)), centre);
  // A reference equal to the centre gives no direction, and the point collapses onto the centre.
  EXPECT_EQ(SnapPointTo15DegreesAlong(SPoint(5, 5), centre, centre), centre);
}

TEST(PointMath, NearestPointAndDistanceToSegment)
{
  const struct {
    SPoint point, start, end, nearest;
    double distance;
  } cases[] = {
      {{5, 5}, {0, 0}, {10, 0}, {5, 0}, 5.0},
      {{-4, 3}, {0, 0}, {10, 0}, {0, 0}, 5.0},    // before the start
      {{13, -4}, {0, 0}, {10, 0}, {10, 0}, 5.0},  // beyond the end
      {{0, 10}, {0, 0}, {10, 10}, {5, 5}, std::sqrt(50.0)},
      {{7, 7}, {0, 0}, {10, 10}, {7, 7}, 0.0},
      {{3, 4}, {2, 2}, {2, 2}, {2, 2}, std::sqrt(5.0)},  // zero length
      {{5, 5}, {10, 0}, {0, 0}, {5, 0}, 5.0},            // reversed segment
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestPointOnSegment(c.point, c.start, c.end), c.nearest) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(DistancePointToSegment(c.point, c.start, c.end), c.distance, 1e-9);
  }
  EXPECT_EQ(RoundedDistancePointToSegment(SPoint(0, 10), SPoint(0, 0), SPoint(10, 10)), 7);
}

TEST(PointMath, TurnsAndCrossings)
{
  EXPECT_TRUE(IsLeftTurn(SPoint(0, 0), SPoint(10, 0), SPoint(10, 10)));
  EXPECT_FALSE(IsLeftTurn(SPoint(0, 0), SPoint(10, 0), SPoint(10, -10)));
  EXPECT_FALSE(IsLeftTurn(SPoint(0, 0), SPoint(10, 0), SPoint(20, 0)));
  // The sign is the reverse of the usual cross product: a clockwise triple gives 1, a
  // counter-clockwise one -1.
  EXPECT_EQ(OrientationSign(SPoint(10, 0), SPoint(0, 0), SPoint(10, 10)), 1);
  EXPECT_EQ(OrientationSign(SPoint(0, 0), SPoint(10, 0), SPoint(10, 10)), -1);

  // Only a proper crossing inside both segments counts; parallel and overlapping segments do not.
  const struct {
    SPoint a, b, c, d;
    bool cross;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},  {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false},  // parallel
      {{0, 0}, {10, 0}, {5, 5}, {5, 1}, false},                                                // short of the line
      {{0, 0}, {10, 0}, {20, 5}, {20, -5}, false},  // crosses the line beyond the segment
      {{0, 0}, {10, 0}, {0, 0}, {10, 0}, false},    // collinear overlap
  };
  for (const auto& c : cases)
    EXPECT_EQ(SegmentsCross(c.a, c.b, c.c, c.d), c.cross);
  // The differences reach 4e9 and their products 1.6e19, past even a signed 64-bit integer.
  EXPECT_TRUE(SegmentsCross(SPoint(-2000000000, -2000000000), SPoint(2000000000, 2000000000),
                            SPoint(-2000000000, 2000000000), SPoint(2000000000, -2000000000)));
}

TEST(PointMath, BisectorPoint)
{
  // With 0xFFFF the centre argument has no influence: the result is the midpoint of (0, 0) and
  // (10, 4).
  EXPECT_EQ(BisectorPoint(SPoint(0, 0), 0xFFFF, SPoint(99, 99), SPoint(10, 4)), SPoint(5, 2));
  // p and q a quarter turn apart around the centre: the bisector lies between them on the short or
  // the long side depending on the turn.
  const SPoint centre(0, 0);
  // The result lies halfway along the counter-clockwise sweep from the first point to the last.
  // From 90 degrees round to 360 the middle is 225, at radius 10 about (-7, -7); swapping the
  // points gives 45 degrees.
  const SPoint left = BisectorPoint(SPoint(0, 10), 0, centre, SPoint(10, 0));
  EXPECT_EQ(left, SPoint(-7, -7));
  const SPoint right = BisectorPoint(SPoint(10, 0), 0, centre, SPoint(0, 10));
  EXPECT_EQ(right, SPoint(7, 7));
}

TEST(PointMath, PointInPolygon)
{
  const SPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const SPoint closed[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  // The vertex (5, 2) cuts a dent from the top. At y = 5 the dent starts at x = 3.125, so (2, 5)
  // is inside and (5, 5) is not.
  const SPoint notch[] = {{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}};
  const struct {
    SPoint point;
    bool inSquare;
    bool inNotch;
  } cases[] = {
      {{5, 5}, true, false},   {{2, 5}, true, true},    {{-1, 5}, false, false},
      {{11, 5}, false, false}, {{5, 11}, false, false}, {{9, 1}, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPointInPolygon(c.point, square, 4), c.inSquare) << c.point.x << "," << c.point.y;
    EXPECT_EQ(IsPointInPolygon(c.point, closed, 5), c.inSquare);
    EXPECT_EQ(IsPointInPolygon(c.point, notch, 5), c.inNotch);
    EXPECT_EQ(IsPointInPolygonArray(c.point, SPointArray{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), c.inSquare);
  }
  EXPECT_FALSE(IsPointInPolygon(SPoint(0, 0), square, 0));
  EXPECT_FALSE(IsPointInPolygonArray(SPoint(1, 1), SPointArray{}));
  EXPECT_FALSE(IsPointInPolygonArray(SPoint(1, 1), SPointArray{{0, 0}, {10, 0}, {0, 0}}));
  // The point lies on this flattened outline, yet a polygon without area contains nothing.
  EXPECT_FALSE(IsPointInPolygonArray(SPoint(1, 0), SPointArray{{0, 0}, {10, 0}, {10, 0}, {0, 0}}));
}
}  // namespace
