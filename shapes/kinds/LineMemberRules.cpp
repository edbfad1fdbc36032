/*
 * Works out the bounds of a line member and limits an element's fractional position along its
 * line.
 */
#include "shapes/kinds/LineMemberRules.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kRect.h"

#include <algorithm>

SRect Qry_LineMemberBounds(const olLn& centre, std::int32_t width)
{
  const kRect band(centre.Qry_MidPoint(), RoundToInt(centre.Qry_Length()), width,
                   ReverseLineAngle(centre.Qry_Start(), centre.Qry_End()));
  return band.Qry_BoundingRect();
}

double Qry_ClampedElementPosition(double position, double margin, double lineLength)
{
  const double a = lineLength == 0.0 ? 0.0 : margin / lineLength;
  // Margin 60 on length 100 gives 0.6 > 0.4; std::clamp requires low <= high.
  if (a > 1.0 - a)
    return 0.5;
  return std::clamp(position, a, 1.0 - a);
}
