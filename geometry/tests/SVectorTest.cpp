/*
 * Checks the vector of doubles: scaling, angles, projection, rounding and the distance from a
 * point to a line. Most of the cases are those where a plain formula would divide by zero or drift
 * off by the last bit of a double.
 */
#include "geometry/SVector.h"

#include "geometry/SPoint.h"

#include <gtest/gtest.h>

namespace {
TEST(SVector, NormaliseAndScaleEdgeCases)
{
  // The zero vector has no direction, so it is returned as it is rather than divided by its
  // length.
  EXPECT_EQ(SVector(0, 0).Normalise(), SVector(0, 0));
  EXPECT_EQ(SVector(3, 4).Normalise(), SVector(0.6, 0.8));
  // A factor of 0 leaves the vector alone instead of collapsing it; other factors, negative ones
  // included, multiply both parts.
  EXPECT_EQ(SVector(3, 4).Scale(0.0), SVector(3, 4));
  EXPECT_EQ(SVector(3, 4).Scale(-2.0), SVector(-6, -8));
  EXPECT_EQ(SVector(3, 4).Perpendicular(), SVector(-4, 3));
}

TEST(SVector, CosAngleIsClampedForParallelVectors)
{
  // Vectors whose normalised dot product comes out a hair off 1 in doubles, either way.
  const SVector pairs[][2] = {
      {{1, 3}, {2, 6}}, {{3, 7}, {9, 21}}, {{7, 13}, {21, 39}}, {{0.5, 1.5}, {5, 15}}, {{-11, 17}, {-33, 51}},
  };
  for (const auto& pair : pairs) {
    EXPECT_EQ(SVector::CosAngle(pair[0], pair[1]), 1.0);
    EXPECT_EQ(SVector::CosAngle(pair[0], SVector(-pair[1].x, -pair[1].y)), -1.0);
  }
  // With a zero vector there is no angle, and the cosine is given as 0.
  EXPECT_EQ(SVector::CosAngle(SVector(0, 0), SVector(1, 0)), 0.0);
  EXPECT_TRUE(SVector::IsPerpendicular(SVector(2, 3), SVector(-3, 2)));
  // The dot product is -6 + 6.0003 = 0.0003, which is already too far from zero to count as
  // perpendicular.
  EXPECT_FALSE(SVector::IsPerpendicular(SVector(2, 3), SVector(-3, 2.0001)));
}

TEST(SVector, Project)
{
  const auto p = SVector::Project(SVector(3, 4), SVector(10, 0));
  EXPECT_EQ(p.parallel, SVector(3, 0));
  EXPECT_EQ(p.perpendicular, SVector(0, 4));
  EXPECT_EQ(p.parallelLength, 3);
  EXPECT_EQ(p.perpendicularLength, 4);
  // With nothing to project on, the whole vector counts as the perpendicular part, so its length
  // is that of (3, 4), 5.
  const auto onZero = SVector::Project(SVector(3, 4), SVector(0, 0));
  EXPECT_EQ(onZero.parallel, SVector(0, 0));
  EXPECT_EQ(onZero.perpendicularLength, 5);
}

TEST(SVector, FromPointAndRounding)
{
  const SVector v(SPoint(-7, 9));
  EXPECT_EQ(v, SVector(-7, 9));
  // The half 2.5 goes to 2, not 3.
  EXPECT_EQ(SVector(2.5, -2.5).RoundedX(), 2);
  EXPECT_EQ(SVector(2.5, -2.51).RoundedY(), -3);
}

TEST(SVector, DistanceToLine)
{
  EXPECT_DOUBLE_EQ(DistanceToLine(SPoint(5, 7), SPoint(0, 0), SPoint(10, 0)), 7.0);
  EXPECT_DOUBLE_EQ(DistanceToLine(SPoint(50, -3), SPoint(0, 0), SPoint(10, 0)), 3.0);  // beyond the ends
  EXPECT_NEAR(DistanceToLine(SPoint(0, 10), SPoint(0, 0), SPoint(10, 10)), 7.0710678, 1e-6);
  // Two equal points make no line; the distance to that point is used, here 3-4-5.
  EXPECT_DOUBLE_EQ(DistanceToLine(SPoint(3, 4), SPoint(0, 0), SPoint(0, 0)), 5.0);
  // Coordinates far apart do not overflow.
  EXPECT_DOUBLE_EQ(DistanceToLine(SPoint(0, 2000000000), SPoint(-2000000000, 0), SPoint(2000000000, 0)), 2e9);
}
}  // namespace
