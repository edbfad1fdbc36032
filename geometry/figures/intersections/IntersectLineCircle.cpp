/*
 * Writes the segment as start + t * (end - start), solves the circle equation for t and keeps
 * roots from 0 to 1, so points beyond the ends drop out.
 */
#include "geometry/figures/intersections/IntersectLineCircle.h"

#include "core/base/MathUtil.h"
#include "geometry/figures/outline/olLn.h"

#include <cmath>

int IntersectLineCircle(const olLn& line, const SPoint& centre, double radius, SPoint& first, SPoint& second)
{
  const SPoint start = line.Qry_Start();
  const SPoint end = line.Qry_End();
  // d = end - start, f = start - centre, in doubles.
  const double dx = static_cast<double>(end.x) - start.x;
  const double dy = static_cast<double>(end.y) - start.y;
  const double fx = static_cast<double>(start.x) - centre.x;
  const double fy = static_cast<double>(start.y) - centre.y;
  // |start + t d - centre|^2 = r^2 as a t^2 + b t + c = 0.
  const double a = dx * dx + dy * dy;
  // The roots below are divided by 2a.
  if (a == 0.0)
    return 0;
  const double b = 2.0 * (fx * dx + fy * dy);
  const double c = fx * fx + fy * fy - radius * radius;
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant < 0.0)
    return 0;
  const double root = std::sqrt(discriminant);
  int count = 0;
  // a is positive, so the larger t comes first. For (0, -20) to (0, 20) and radius 10 about the
  // origin, a = 1600, b = -1600 and c = 300 give t = 0.75 and 0.25, hence (0, 10) and then (0,
  // -10).
  for (const double t : {(root - b) / (2.0 * a), (-b - root) / (2.0 * a)}) {
    if (t < 0.0 || t > 1.0)
      continue;
    SPoint& out = count == 0 ? first : second;
    out = start;
    out.Offset(RoundToInt(t * dx), RoundToInt(t * dy));
    ++count;
  }
  return count;
}
