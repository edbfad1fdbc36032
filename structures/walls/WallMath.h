#pragma once
// Small sums the walls, the structure and the circuit share: a length rounded up or to the nearest whole
// unit and the difference of two points, both held to the 32-bit coordinate range.

#include "geometry/SPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A length rounded up, from 0 to the int range.
inline std::int32_t CeilLength(double length)
{
  return static_cast<std::int32_t>(std::clamp(std::ceil(length), 0.0, 2147483647.0));
}

// A length rounded half away from zero, held to the coordinate range.
inline std::int32_t RoundedLength(double length)
{
  return static_cast<std::int32_t>(std::clamp(std::round(length), -2147483647.0, 2147483647.0));
}

// a - b per axis, in 64 bits, saturated to the coordinate range.
inline SPoint PointDifference(const SPoint& a, const SPoint& b)
{
  return SPoint(SaturateCoordinate(std::int64_t{a.x} - b.x), SaturateCoordinate(std::int64_t{a.y} - b.y));
}
