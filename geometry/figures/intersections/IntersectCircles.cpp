#include "geometry/figures/intersections/IntersectCircles.h"

#include "core/base/MathUtil.h"

#include <algorithm>
#include <cmath>

bool CircleCrossingCandidates(const SPoint& bigCentre, double bigRadius, const SPoint& smallCentre, double smallRadius,
                              SPoint& first, SPoint& second)
{
  // Centre offset in doubles, so no coordinate difference can overflow.
  const double dx = static_cast<double>(smallCentre.x) - bigCentre.x;
  const double dy = static_cast<double>(smallCentre.y) - bigCentre.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= bigRadius - smallRadius || d >= bigRadius + smallRadius)
    return false;
  // P: distance from the big centre to the chord through both crossings, along the centre line.
  // The first form keeps precision when the small circle lies mostly inside the big one.
  const double radiiDifference = bigRadius * bigRadius - smallRadius * smallRadius;
  const double p =
      radiiDifference > d * d ? (radiiDifference - d * d) / (2.0 * d) + d : (d * d + radiiDifference) / (2.0 * d);
  // Half the angle the crossings subtend at the big centre; rounding near tangency can push the
  // ratio a hair past 1, where acos has no value.
  const double alpha = std::acos(std::clamp(p / bigRadius, -1.0, 1.0));
  // T: on the big circle, straight toward the small centre.
  const double reach = bigRadius / d;
  const SPoint toward(RoundToInt(bigCentre.x + reach * dx), RoundToInt(bigCentre.y + reach * dy));
  first = toward;
  first.RotateAbout(alpha, bigCentre);
  second = toward;
  second.RotateAbout(-alpha, bigCentre);
  return true;
}

int IntersectCircles(const SPoint& centre1, double radius1, const SPoint& centre2, double radius2, SPoint& first,
                     SPoint& second)
{
  const bool firstIsBig = radius1 >= radius2;
  const bool crossed = firstIsBig ? CircleCrossingCandidates(centre1, radius1, centre2, radius2, first, second)
                                  : CircleCrossingCandidates(centre2, radius2, centre1, radius1, first, second);
  if (!crossed)
    return 0;
  return first == second ? 1 : 2;
}
