/*
 * Does vector arithmetic in doubles, leaving rounding to RoundedX and RoundedY. Lengths,
 * projections and cosines are built on the dot product or squared length, and zero vectors are
 * caught before a division.
 */
#include "geometry/SVector.h"

#include "core/base/MathUtil.h"
#include "geometry/SPoint.h"

#include <algorithm>
#include <cmath>

SVector::SVector(const SPoint& point) : x(point.x), y(point.y) {}

SVector SVector::Scale(double factor) const
{
  if (factor == 0.0)
    return *this;
  return {x * factor, y * factor};
}

double SVector::Length() const
{
  return std::sqrt(LengthSquared());
}

SVector SVector::Normalise() const
{
  const double length = Length();
  if (length == 0.0)
    return *this;
  return {x / length, y / length};
}

int SVector::RoundedX() const
{
  return RoundToInt(x);
}

int SVector::RoundedY() const
{
  return RoundToInt(y);
}

double SVector::CosAngle(const SVector& a, const SVector& b)
{
  // Exactly parallel vectors answer exactly +-1, which normalising in doubles can miss either way.
  if (a.x * b.y == a.y * b.x && a.LengthSquared() != 0.0 && b.LengthSquared() != 0.0)
    return Dot(a, b) > 0.0 ? 1.0 : -1.0;
  // Rounding can push the dot product of two unit vectors just past 1, which the clamp removes.
  return std::clamp(Dot(a.Normalise(), b.Normalise()), -1.0, 1.0);
}

SVectorProjection SVector::Project(const SVector& v, const SVector& w)
{
  SVectorProjection result;
  const double ww = Dot(w, w);
  if (ww != 0.0) {
    // For v = (3, 4) and w = (10, 0), t is 30 / 100 = 0.3, giving parallel (3, 0) and
    // perpendicular (0, 4).
    const double t = Dot(v, w) / ww;
    result.parallel = {w.x * t, w.y * t};
  }
  result.perpendicular = v - result.parallel;
  result.parallelLength = result.parallel.Length();
  result.perpendicularLength = result.perpendicular.Length();
  return result;
}

double DistanceToLine(const SPoint& q, const SPoint& p1, const SPoint& p2)
{
  const SVector d = SVector(p2) - SVector(p1);
  const SVector qp = SVector(q) - SVector(p1);
  const double dd = SVector::Dot(d, d);
  if (dd == 0.0)
    return qp.Length();
  // Not limited to 0..1, so the foot may lie beyond p2: q = (20, 5) against (0, 0)-(10, 0) has t =
  // 2 and distance 5.
  const double t = SVector::Dot(qp, d) / dd;
  return (qp - SVector(d.x * t, d.y * t)).Length();
}
