/*
 * Pins the numeric helpers at their edges: conversion of doubles to int, degrees and radians,
 * angle normalising and snapping, range tests, rotation command ids and MulDiv. Most tests run a
 * table of inputs against exact results. Only the snapping test depends on outside state, a
 * temporary profile whose setting is changed between calls.
 */
#include "core/base/MathUtil.h"

#include "core/settings/ProfileAccess.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
TEST(MathUtil, RoundToIntKeepsExactHalvesTruncated)
{
  // An exact half goes towards zero, so 2.5 gives 2 while 2.51 gives 3. Values beyond int stop at
  // its limits, and NaN gives 0.
  const struct {
    double value;
    int expected;
  } cases[] = {
      {2.5, 2},
      {-2.5, -2},
      {2.51, 3},
      {-2.51, -3},
      {-0.7, -1},
      {0.5, 0},
      {-0.5, 0},
      {2.5000001, 3},
      {0.49, 0},
      {1e10, std::numeric_limits<int>::max()},
      {-1e10, std::numeric_limits<int>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
      {2147483646.9, 2147483647},
      {-2147483647.6, -2147483647 - 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(MathUtil, TruncateToIntDropsTheFractionAndSaturates)
{
  const struct {
    double value;
    int expected;
  } cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {0.0, 0},
      {1e10, std::numeric_limits<int>::max()},
      {-1e10, std::numeric_limits<int>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
}

TEST(MathUtil, DegreeConversions)
{
  // This angle is just short of a full turn, about 359.9999996 degrees. The integer version rounds
  // that to 360 and reports 0, while RadToDeg below keeps the fraction and returns a nonzero
  // value.
  EXPECT_EQ(RadToDegInt(6.2831853), 0);
  EXPECT_EQ(RadToDegInt(kPi / 2), 90);
  EXPECT_EQ(RadToDegInt(-kPi / 2), -90);
  EXPECT_EQ(RadToDeg(2 * kPi), 0.0);
  EXPECT_DOUBLE_EQ(RadToDeg(kPi), 180.0);
  EXPECT_NE(RadToDeg(6.2831853), 0.0);
  EXPECT_DOUBLE_EQ(DegToRad(90), kPi / 2);
}

TEST(MathUtil, NormalizeAngle)
{
  // Full turns are added or subtracted at most three times, and an angle still out of range then
  // gives 0. A result within the tolerance of either end also becomes 0: -0.01 turns into about
  // 6.273, which is within 0.02 of 6.28318531.
  const struct {
    double angle;
    double tolerance;
    double expected;
  } cases[] = {
      {-0.01, 0.02, 0.0},
      {7.0, 0.02, 7.0 - 6.28318531},
      {30.0, 0.02, 0.0},  // a fourth correction would be needed
      {-3 * 6.28318531 + 1.0, 0.02, -3 * 6.28318531 + 1.0 + 3 * 6.28318531},
      {1.0, 0.02, 1.0},
      {0.01, 0.02, 0.0},
      {6.27, 0.02, 0.0},
      {3.0, 7.0, 0.0},  // tolerance above the full turn
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(NormalizeAngle(c.angle, c.tolerance), c.expected) << c.angle;
}

TEST(MathUtil, SnapRotationAngleReadsSettingOnEveryCall)
{
  // The section has no RotationDegrees, so the built-in tolerance applies first: 0.05 snaps to 0
  // and 0.06 does not.
  TempProfile profile("[Snap]\r\n");
  const struct {
    double angle;
    double expected;
  } defaults[] = {
      {0.05, 0.0}, {1.55, kPi / 2}, {0.06, 0.06}, {3.1, kPi}, {4.7, 4.712388975}, {6.25, 0.0}, {-0.05, 0.0}, {2.0, 2.0},
  };
  for (const auto& c : defaults)
    EXPECT_EQ(SnapRotationAngle(c.angle), c.expected) << c.angle;
  // Four degrees are about 0.0698 radians, so 0.06 now snaps. The new value must take effect
  // without a restart or reload.
  ASSERT_TRUE(IniWriteInt("Snap", "RotationDegrees", 4));
  EXPECT_EQ(SnapRotationAngle(0.06), 0.0);
  ASSERT_TRUE(IniWriteInt("Snap", "RotationDegrees", 0));
  EXPECT_EQ(SnapRotationAngle(0.0), 0.0);
  // With a tolerance of zero even a tiny deviation is kept.
  EXPECT_EQ(SnapRotationAngle(1e-9), 1e-9);
}

TEST(MathUtil, BetweenTests)
{
  // The middle argument is the one tested, and the two ends may come in either order.
  EXPECT_TRUE(IsBetween(1, 1, 3));
  EXPECT_TRUE(IsBetween(3, 2, 1));
  EXPECT_FALSE(IsBetween(1, 4, 3));
  EXPECT_FALSE(IsStrictlyBetween(1, 1, 3));
  EXPECT_TRUE(IsStrictlyBetween(3, 2, 1));
  EXPECT_TRUE(IsBetweenDouble(1.0, 1.0, 1.0));
  EXPECT_FALSE(IsBetweenDouble(1.0, 0.5, 2.0));
}

TEST(MathUtil, RotateCommandAngles)
{
  // Ids just outside the known range, 33147 and 33157, give 0 like any unknown id.
  const struct {
    unsigned id;
    int degrees;
  } cases[] = {{33148, 2},   {33149, -2},  {33150, 180}, {33151, 10}, {33152, 45}, {33153, 90},
               {33154, -10}, {33155, -45}, {33156, -90}, {33157, 0},  {33147, 0},  {0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GetRotateCommandAngle(c.id), c.degrees) << c.id;
}
}  // namespace

TEST(MathUtil, MulDivRoundsTheQuotientHalfAwayFromZero)
{
  struct Case {
    const char* name;
    int a, b, c;
    int expected;
  };
  // The product needs more than 32 bits: 2000000000 * 3 / 4 passes through 6000000000 yet fits
  // again as 1500000000. A zero divisor or a quotient beyond int gives -1, which a caller cannot
  // tell from a true quotient of -1.
  const Case cases[] = {
      {"exact", 4, 72, 72, 4},
      {"a third rounds down", 4, 96, 72, 5},
      {"a half rounds up", 1, 3, 2, 2},
      {"a negative half rounds down", -1, 3, 2, -2},
      {"negative divisor", 1, 3, -2, -2},
      {"both negative", -1, 3, -2, 2},
      {"product beyond 32 bits", 2000000000, 3, 4, 1500000000},
      {"zero divisor", 5, 7, 0, -1},
      {"quotient beyond int", 2000000000, 3, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
  }
}
