/*
 * Reduces straight arcs to their chords for the segment and line routines, and solves two curved
 * arcs as full circles whose crossings are then filtered by the side of each chord. The circles
 * are sorted by size for that step, but distances are measured on the arcs as passed, so the
 * caller's order holds.
 */
#include "geometry/figures/intersections/IntersectArcs.h"

#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectCircles.h"
#include "geometry/figures/intersections/IntersectLineArc.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kIntersectColl.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"

namespace {
olLn ChordOf(const olArc& arc)
{
  return olLn(arc.Qry_Start(), arc.Qry_End());
}

// Strictly on the arc's side of its chord: left of start -> end for a counter-clockwise arc, left of
// end -> start for the others.
bool LiesOnArc(const olArc& arc, const SPoint& point)
{
  if (arc.Qry_Type() == olArc::kCounterClockwise)
    return IsLeftTurn(arc.Qry_Start(), point, arc.Qry_End());
  return IsLeftTurn(arc.Qry_End(), point, arc.Qry_Start());
}
}  // namespace

int IntersectArcs(const olArc& first, const olArc& second, kIntersectColl& found, bool flag)
{
  if (first.Qry_IsStraight() && second.Qry_IsStraight())
    return IntersectSegments(ChordOf(first), ChordOf(second), found, flag);
  if (first.Qry_IsStraight())
    return IntersectLineArc(ChordOf(first), second, found, flag);
  // The chord goes in as the line though it belongs to the second arc; negating the flag puts the
  // distance along the first arc back in front when the flag is clear.
  if (second.Qry_IsStraight())
    return IntersectLineArc(ChordOf(second), first, found, !flag);

  // CircleCrossingCandidates requires the larger radius first and turns its candidates about that
  // circle's centre.
  const bool firstIsBig = first.Qry_Radius() >= second.Qry_Radius();
  const olArc& big = firstIsBig ? first : second;
  const olArc& small = firstIsBig ? second : first;
  SPoint candidates[2];
  if (!CircleCrossingCandidates(big.Qry_CenterPoint(), big.Qry_Radius(), small.Qry_CenterPoint(), small.Qry_Radius(),
                                candidates[0], candidates[1]))
    return 0;
  int added = 0;
  for (const SPoint& point : candidates) {
    if (!LiesOnArc(small, point) || !LiesOnArc(big, point))
      continue;
    AddCrossing(found, point, first.Qry_DistanceFromStart(point), second.Qry_DistanceFromStart(point), flag);
    added = 1;
  }
  return added;
}
