/*
 * Turns pointer input into changes of a line member's geometry. A press goes through
 * BeginLineGripDrag, which finds the hit grip and hands its kind, index and angle to the drag's
 * start; MoveLineGrip takes the kind, index and value from the tracker to move that end.
 * SnapDraggedEnd adjusts the event's point, while MoveLineWhole shifts both ends together. Both
 * moves use LineMemberDistance to find the member a point lands on, so the list's order decides
 * between overlapping members.
 */
#include "structures/joins/LineMemberDrag.h"

#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/walls/WallMath.h"

#include <algorithm>
#include <limits>

double LineMemberDistance(const kShape& member, const SPoint& point)
{
  const auto* line = dynamic_cast<const IJoinLine*>(&member);
  if (line == nullptr)
    return std::numeric_limits<double>::max();
  // Half an odd width rounds down: at width 41 a point 20 from the centre line gives 0, one at 21
  // gives 1.
  return std::max(0.0, line->Qry_CentreLine().Qry_Distance(point) - (JoinWidth(member) >> 1));
}

bool BeginLineGripDrag(kShape& member, const olLn& worldLine, const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = member.Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  // The grip's own anchor is looked up, not the pressed point, which may lie beside it.
  if (!worldLine.Qry_HandleAt(handle->Qry_Anchor(), kind, index, angle))
    return false;
  return Exec_BeginFigureHandleDrag(member, context, point, kind, index, angle) != nullptr;
}

void SnapDraggedEnd(event_mouse& event, const SPoint& anchor, double angle)
{
  if (angle == 0.0) {
    if (event.IsControlDown())
      event.SetSnapPoint(SnapPointTo15Degrees(event.point, anchor));
    else
      event.SnapToAxis(anchor);
    return;
  }
  if (!event.IsControlDown())
    return;
  // The 15-degree steps count in the local frame: turned back about the anchor, snapped, turned
  // again.
  SPoint point = event.point;
  point.RotateAbout(-angle, anchor);
  point = SnapPointTo15Degrees(point, anchor);
  point.RotateAbout(angle, anchor);
  event.SetSnapPoint(point);
}

void MoveLineWhole(olLn& line, SPoint delta, bool free, const std::vector<const kShape*>& others)
{
  const SPoint s = line.Qry_Start();
  const SPoint e = line.Qry_End();
  // A vertical line moves sideways only, a horizontal one up and down only, unless freed.
  if (!free && s.x == e.x)
    delta.y = 0;
  else if (!free && s.y == e.y)
    delta.x = 0;
  line.Exec_Offset(delta.x, delta.y);

  // Both ends are read again because landing is tested where the line lies after the move.
  const SPoint start = line.Qry_Start();
  const SPoint end = line.Qry_End();
  if (start.x == end.x || start.y == end.y)
    return;
  // A slanted line whose start (else end) lands on another member moves onto its centre line; the
  // first member it lands on decides.
  for (const kShape* other : others) {
    const auto* member = dynamic_cast<const IJoinLine*>(other);
    if (member == nullptr)
      continue;
    SPoint snap;
    if (LineMemberDistance(*other, start) == 0.0)
      snap = PointDifference(member->Qry_CentreLine().Qry_Projection(start), start);
    else if (LineMemberDistance(*other, end) == 0.0)
      snap = PointDifference(member->Qry_CentreLine().Qry_Projection(end), end);
    else
      continue;
    // One shift moves both ends, so length and direction stay: a start at (100, 107) landing on a
    // level centre line at y = 100 shifts the line by (0, -7).
    if (snap != SPoint())
      line.Exec_Offset(snap.x, snap.y);
    return;
  }
}

void MoveLineGrip(olLn& line, SPoint point, const ksDragTracker& tracker, const std::vector<const kShape*>& others)
{
  for (const kShape* other : others)
    if (const auto* member = dynamic_cast<const IJoinLine*>(other);
        member != nullptr && LineMemberDistance(*other, point) == 0.0)
    {
      // The loop must stop here, or the next member would be tested against the projected point
      // instead of the given one.
      point = member->Qry_CentreLine().Qry_Projection(point);
      break;
    }
  line.Exec_MoveHandle(point, tracker.Qry_DragKind(), tracker.Qry_HandleIndex(), tracker.Qry_Value());
}

void DrawTrackBand(SDC& dc, const cfRect& band)
{
  // The guard needs a name: as a temporary it would end before the polygon is drawn.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  dc.Polygon(band.Qry_Corners().data(), band.Qry_Corners().size());
}
