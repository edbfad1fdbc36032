#pragma once
// Point arithmetic that several figures share.

#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <iterator>

// Mirrors a coordinate about the axis value: it becomes 2a - v, unless it lies on the axis.
inline void MirrorCoordinate(std::int32_t& value, int axis)
{
  if (value != axis)
    value = static_cast<std::int32_t>(2 * std::int64_t{axis} - value);
}

// The rectangle spanned by the points (left = smallest x, top = largest y); all 0 when there are
// none.
template <class Points>
SRect BoundsOfPoints(const Points& points)
{
  auto it = std::begin(points);
  if (it == std::end(points))
    return SRect();
  SRect bounds(it->x, it->y, it->x, it->y);
  for (; it != std::end(points); ++it)
    bounds.IncludePoint(*it);
  return bounds;
}
