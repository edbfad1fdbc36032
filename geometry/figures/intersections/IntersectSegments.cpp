#include "geometry/figures/intersections/IntersectSegments.h"

#include "core/base/MathUtil.h"
#include "geometry/figures/intersections/kIntersectColl.h"
#include "geometry/figures/outline/olLn.h"

#include <algorithm>

namespace {
// Whether the ranges [a0, a1] and [b0, b1] (either order) share a value, ends included.
bool RangesMeet(int a0, int a1, int b0, int b1)
{
  return std::min(a0, a1) <= std::max(b0, b1) && std::max(a0, a1) >= std::min(b0, b1);
}
}  // namespace

int IntersectSegments(const olLn& first, const olLn& second, kIntersectColl& found, bool flag)
{
  const SPoint s1 = first.Qry_Start();
  const SPoint e1 = first.Qry_End();
  const SPoint s2 = second.Qry_Start();
  const SPoint e2 = second.Qry_End();
  if (!RangesMeet(s1.x, e1.x, s2.x, e2.x) || !RangesMeet(s1.y, e1.y, s2.y, e2.y))
    return 0;
  // a = e1 - s1, b = s2 - e2, c = s1 - s2 in doubles, so no coordinate difference overflows.
  const double ax = static_cast<double>(e1.x) - s1.x;
  const double ay = static_cast<double>(e1.y) - s1.y;
  const double bx = static_cast<double>(s2.x) - e2.x;
  const double by = static_cast<double>(s2.y) - e2.y;
  const double cx = static_cast<double>(s1.x) - s2.x;
  const double cy = static_cast<double>(s1.y) - s2.y;
  // Cramer's rule for s1 + t a = s2 - u b: t = na / denominator, u = nb / denominator.
  const double denominator = ay * bx - ax * by;
  const double na = cx * by - cy * bx;
  const double nb = ax * cy - ay * cx;
  if (denominator == 0.0)
    return 0;
  // Both parameters in [0, 1] without dividing: compare the numerators with the denominator.
  if (denominator > 0.0) {
    if (na < 0.0 || na > denominator || nb < 0.0 || nb > denominator)
      return 0;
  } else if (na > 0.0 || na < denominator || nb > 0.0 || nb < denominator) {
    return 0;
  }
  const double t = na / denominator;
  const SPoint crossing(RoundToInt(s1.x + t * ax), RoundToInt(s1.y + t * ay));
  AddCrossing(found, crossing, SPoint::Distance(s1, crossing), SPoint::Distance(s2, crossing), flag);
  return 1;
}
