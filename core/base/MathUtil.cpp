/*
 * Implements the shared rounding, angle and betweenness helpers. The integer conversions deal with
 * NaN and out-of-range values before casting, because such a cast is undefined in C++. The angle
 * helpers build on the constants of the header, and snapping also reads its tolerance from the
 * profile.
 */
#include "core/base/MathUtil.h"

#include "core/commands/DrawingCommands.h"
#include "core/settings/ProfileAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

int TruncateToInt(double value)
{
  if (std::isnan(value))
    return 0;
  return static_cast<int>(
      std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int MulDiv(int a, int b, int c)
{
  if (c == 0)
    return -1;
  // The product fits 64 bits for any two ints; half the divisor, signed like the quotient, rounds the
  // truncating division half away from zero.
  const std::int64_t product = std::int64_t{a} * b;
  // With c = 2, a product of 7 becomes (7 + 1) / 2 = 4 and -7 becomes (-7 - 1) / 2 = -4.
  const std::int64_t half = (product < 0) == (c < 0) ? c / 2 : -(c / 2);
  const std::int64_t quotient = (product + half) / c;
  if (quotient < std::numeric_limits<int>::min() || quotient > std::numeric_limits<int>::max())
    return -1;
  return static_cast<int>(quotient);
}

int RoundToInt(double value)
{
  if (std::isnan(value))
    return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  // Saturating first also leaves room for the one-unit step below, which cannot overflow.
  if (value >= kMax)
    return std::numeric_limits<int>::max();
  if (value <= kMin)
    return std::numeric_limits<int>::min();
  const double truncated = std::trunc(value);
  int result = static_cast<int>(truncated);
  if (std::fabs(value - truncated) > 0.5)
    result += value > 0 ? 1 : -1;
  return result;
}

std::int16_t RadToDegInt(double radians)
{
  // 6.28318531 / 0.017453293 is slightly below 360 and rounds up to it, hence the test after
  // rounding. Other multiples, such as 720 or -360, are kept.
  int degrees = RoundToInt(radians / kOneDegree);
  if (degrees == 360)
    degrees = 0;
  return static_cast<std::int16_t>(degrees);
}

double RadToDeg(double radians)
{
  const double degrees = radians / (kPi / 180.0);
  return degrees == 360.0 ? 0.0 : degrees;
}

double DegToRad(double degrees)
{
  return degrees * kPi / 180.0;
}

double NormalizeAngle(double angle, double tolerance)
{
  // -7 takes two steps: about -0.717, then 5.566.
  for (int step = 0; step < 3 && (angle < 0.0 || angle > kFullTurn); ++step)
    angle += angle < 0.0 ? kFullTurn : -kFullTurn;
  if (angle < 0.0 || angle > kFullTurn)
    return 0.0;
  // Both tests are strict, so with tolerance 0 the full turn itself is returned unchanged.
  if (tolerance > angle || tolerance > kFullTurn - angle)
    return 0.0;
  return angle;
}

double SnapRotationAngle(double angle)
{
  const double tolerance = IniReadInt("Snap", "RotationDegrees", 3) * kOneDegree;
  const std::array<std::pair<double, double>, 5> targets{{
      {0.0, 0.0},
      {kPi / 2.0, kPi / 2.0},
      {kPi, kPi},
      {4.712388975, 4.712388975},
      {kFullTurn, 0.0},
  }};
  // The first match wins if a large setting makes the ranges overlap. With 3 degrees (about
  // 0.052), 6.25 is near the full turn and gives 0. Negative angles are not normalised first:
  // -1.57 comes back unchanged.
  for (const auto& [target, snapped] : targets)
    if (std::fabs(angle - target) < tolerance)
      return snapped;
  return angle;
}

bool IsBetween(int p, int q, int r)
{
  return (p <= q && q <= r) || (r <= q && q <= p);
}

bool IsStrictlyBetween(int p, int q, int r)
{
  return (p < q && q < r) || (r < q && q < p);
}

bool IsBetweenDouble(double p, double q, double r)
{
  // A NaN argument makes the answer false.
  return (p <= q && q <= r) || (p >= q && q >= r);
}

int GetRotateCommandAngle(unsigned commandId)
{
  struct RotateCommand {
    unsigned id;
    int degrees;
  };
  static constexpr RotateCommand kCommands[] = {
      {Commands::kRotateLeftStep, 2},  {Commands::kRotateRightStep, -2}, {Commands::kRotate180, 180},
      {Commands::kRotateLeft10, 10},   {Commands::kRotateLeft45, 45},    {Commands::kRotateLeft90, 90},
      {Commands::kRotateRight10, -10}, {Commands::kRotateRight45, -45},  {Commands::kRotateRight90, -90},
  };
  // No entry has 0 degrees, so 0 clearly means no rotate command.
  for (const RotateCommand& command : kCommands)
    if (command.id == commandId)
      return command.degrees;
  return 0;
}
