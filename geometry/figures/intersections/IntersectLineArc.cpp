/*
 * Cuts the arc's full circle with the segment and keeps the points on the arc's side of its chord;
 * a straight arc is treated as a second segment.
 */
#include "geometry/figures/intersections/IntersectLineArc.h"

#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectLineCircle.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kIntersectColl.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"

int IntersectLineArc(const olLn& line, const olArc& arc, kIntersectColl& found, bool flag)
{
  if (arc.Qry_IsStraight())
    return IntersectSegments(line, olLn(arc.Qry_Start(), arc.Qry_End()), found, flag);
  SPoint crossings[2];
  const int count = IntersectLineCircle(line, arc.Qry_CenterPoint(), arc.Qry_Radius(), crossings[0], crossings[1]);
  const bool counterClockwise = arc.Qry_Type() == olArc::kCounterClockwise;
  int added = 0;
  for (int i = 0; i < count; ++i) {
    const SPoint& point = crossings[i];
    // For a clockwise arc from (-10, 0) to (10, 0), the point (0, 10) gives no left turn and is
    // kept; so is the end (10, 0), which gives no turn at all.
    if (IsLeftTurn(arc.Qry_Start(), point, arc.Qry_End()) != counterClockwise)
      continue;
    AddCrossing(found, point, line.Qry_DistanceFromStart(point), arc.Qry_DistanceFromStart(point), flag);
    added = 1;
  }
  return added;
}
