/*
 * Measures angles, snaps points and tests segments and polygons on integer world points, keeping
 * no state between calls. LineAngle is one base: its clockwise angle is either subtracted from a
 * full turn to get a counter-clockwise direction, or passed to RotateAbout to lay a line on the
 * horizontal. IsLeftTurn is the other: SegmentsCross compares its answers, and the polygon test
 * counts crossings.
 */
#include "geometry/PointMath.h"

#include "core/base/MathUtil.h"
#include "geometry/SPointArray.h"
#include "geometry/SVector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace {
double AngleBetweenVectors(const SVector& a, const SVector& b)
{
  return std::acos(SVector::CosAngle(a, b));
}

// The point at the truncated distance of `point` from the centre, turned by `degrees`
// counter-clockwise from the positive x direction.
SPoint PointAtDegrees(const SPoint& point, const SPoint& centre, int degrees)
{
  const int distance = static_cast<int>(SPoint::Distance(centre, point));
  SPoint result(centre.x + distance, centre.y);
  result.RotateAbout(degrees * kOneDegree, centre);
  return result;
}
}  // namespace

double AngleBetween(const SPoint& p, const SPoint& q, const SPoint& r)
{
  return AngleBetweenVectors(SVector(q) - SVector(p), SVector(r) - SVector(p));
}

double LineAngle(const SPoint& p, const SPoint& q)
{
  // Horizontal segments are settled here, which also covers p == q and keeps a zero-length leg out
  // of the angle computation.
  if (p.y == q.y)
    return q.x < p.x ? kPi : 0.0;
  const SVector leg = SVector(q) - SVector(p);
  // The horizontal ray is as long as |dx| + |dy|; only its direction matters.
  const SVector ray(std::fabs(leg.y) + std::fabs(leg.x), 0.0);
  const double angle = AngleBetweenVectors(leg, ray);
  // The vector angle lies between 0 and pi, so y decides the side: straight down gives 1.571,
  // straight up 6.283 - 1.571 = 4.712.
  return p.y < q.y ? kFullTurn - angle : angle;
}

double ReverseLineAngle(const SPoint& p, const SPoint& q)
{
  return kFullTurnExact - LineAngle(p, q);
}

SPoint MidPoint(const SPoint& a, const SPoint& b)
{
  // Widened because the difference of two 32-bit coordinates can overflow. Halving truncates
  // toward a: from 0 to 5 gives 2, from 5 to 0 gives 3.
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  return SPoint(static_cast<std::int32_t>(a.x + dx / 2), static_cast<std::int32_t>(a.y + dy / 2));
}

SPoint SnapPointToDiagonal(const SPoint& point, const SPoint& centre)
{
  if (point == centre)
    return point;
  const double direction = kFullTurnExact - LineAngle(centre, point);
  // Each quadrant has one diagonal. A point straight to the right has LineAngle 0, hence direction
  // 2 pi, and so falls to 315.
  int degrees = 315;
  if (direction <= kPi / 2.0)
    degrees = 45;
  else if (direction <= kPi)
    degrees = 135;
  else if (direction <= 4.71238898038469)
    degrees = 225;
  return PointAtDegrees(point, centre, degrees);
}

SPoint SnapPointTo15Degrees(const SPoint& point, const SPoint& centre)
{
  if (point == centre)
    return point;
  const int degrees = RadToDegInt(kFullTurnExact - LineAngle(centre, point));
  // Rounds in whole degrees: 52 leaves 7 and gives 45, while 53 leaves 8 and gives 60.
  const int snapped = (degrees / 15 + (degrees % 15 > 7 ? 1 : 0)) * 15;
  return PointAtDegrees(point, centre, snapped);
}

SPoint SnapPointTo15DegreesAlong(const SPoint& point, const SPoint& centre, const SPoint& reference)
{
  if (point == centre || reference == centre)
    return centre;
  const double angle = LineAngle(centre, reference);
  SPoint turned = point;
  // Turning by the clockwise angle lays centre->reference along positive x, so the plain 15-degree
  // steps count from it; the result is turned back by the opposite angle.
  turned.RotateAbout(angle, centre);
  SPoint snapped = SnapPointTo15Degrees(turned, centre);
  snapped.RotateAbout(-angle, centre);
  return snapped;
}

SPoint NearestPointOnSegment(const SPoint& point, const SPoint& start, const SPoint& end)
{
  const double angle = LineAngle(start, end);
  SPoint turnedPoint = point;
  turnedPoint.RotateAbout(angle, start);
  SPoint turnedEnd = end;
  turnedEnd.RotateAbout(angle, start);
  // With the segment turned horizontal about its start, x alone tells whether the point lies
  // beyond an end.
  if (turnedPoint.x <= start.x)
    return start;
  if (turnedPoint.x >= turnedEnd.x)
    return end;
  const SVector along = SVector(end) - SVector(start);
  const double lengthSquared = along.LengthSquared();
  // Projects the unturned point onto the segment: for (4, 3) on (0, 0) to (10, 0), t is 40 / 100 =
  // 0.4, giving (4, 0).
  const double t = lengthSquared == 0.0 ? 0.0 : SVector::Dot(SVector(point) - SVector(start), along) / lengthSquared;
  return SPoint(RoundToInt(start.x + t * along.x), RoundToInt(start.y + t * along.y));
}

double DistancePointToSegment(const SPoint& point, const SPoint& start, const SPoint& end)
{
  const SPoint nearest = NearestPointOnSegment(point, start, end);
  return nearest == point ? 0.0 : SPoint::Distance(point, nearest);
}

int RoundedDistancePointToSegment(const SPoint& point, const SPoint& start, const SPoint& end)
{
  return RoundToInt(DistancePointToSegment(point, start, end));
}

bool IsLeftTurn(const SPoint& p, const SPoint& q, const SPoint& r)
{
  // Subtracted as doubles, since the differences may not fit 32 bits.
  const double qx = static_cast<double>(q.x) - p.x;
  const double qy = static_cast<double>(q.y) - p.y;
  const double rx = static_cast<double>(r.x) - p.x;
  const double ry = static_cast<double>(r.y) - p.y;
  return qx * ry > rx * qy;
}

bool SegmentsCross(const SPoint& a, const SPoint& b, const SPoint& c, const SPoint& d)
{
  // Each segment must have the other's ends on different sides; an end lying exactly on the line
  // counts as not left.
  return IsLeftTurn(a, b, c) != IsLeftTurn(a, b, d) && IsLeftTurn(c, d, a) != IsLeftTurn(c, d, b);
}

int OrientationSign(const SPoint& p, const SPoint& q, const SPoint& r)
{
  return IsLeftTurn(q, p, r) ? 1 : -1;
}

SPoint BisectorPoint(const SPoint& p, unsigned flag, const SPoint& centre, const SPoint& q)
{
  if (flag == 0xFFFF)
    return MidPoint(p, q);
  double angle = AngleBetween(centre, p, q);
  // AngleBetween stops at pi, so a reflex turn is the rest of the full circle.
  if (!IsLeftTurn(p, q, centre))
    angle = kFullTurn - angle;
  SPoint result = p;
  result.RotateAbout(angle / 2.0, centre);
  return result;
}

bool IsPointInPolygon(const SPoint& point, const SPoint* points, std::ptrdiff_t count)
{
  // The loop below closes the polygon itself through the modulo, so a repeated first point would
  // only add a zero-length edge.
  if (count > 1 && points[count - 1] == points[0])
    --count;
  if (count <= 0)
    return false;
  const auto [minIt, maxIt] =
      std::minmax_element(points, points + count, [](const SPoint& a, const SPoint& b) { return a.x < b.x; });
  if (point.x < minIt->x || point.x > maxIt->x)
    return false;
  // The test ray ends 100 units right of the rightmost corner; the sum is made in 64 bits and
  // capped so it still fits a coordinate.
  const std::int64_t farX =
      std::min<std::int64_t>(std::int64_t{maxIt->x} + 100, std::numeric_limits<std::int32_t>::max());
  const SPoint far(static_cast<std::int32_t>(farX), point.y);
  int crossings = 0;
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const SPoint& from = points[i];
    const SPoint& to = points[(i + 1) % count];
    if (SegmentsCross(from, to, point, far))
      ++crossings;
  }
  return crossings % 2 == 1;
}

bool IsPointInPolygonArray(const SPoint& point, const SPointArray& points)
{
  std::set<std::pair<std::int32_t, std::int32_t>> corners;
  // Stops at the third distinct corner, then passes on the whole array, duplicates included.
  for (const SPoint& corner : points) {
    corners.emplace(corner.x, corner.y);
    if (corners.size() >= 3)
      return IsPointInPolygon(point, points.GetData(), points.GetSize());
  }
  return false;
}
