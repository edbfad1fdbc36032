#include "structures/joins/CrossingPlacement.h"

#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/walls/WallMath.h"

namespace {
// The point moved `distance` toward `target`.
SPoint Toward(const SPoint& from, const SPoint& target, double distance)
{
  SPoint moved = from;
  if (from != target)
    moved.MoveToward(target, distance);
  return moved;
}

// A crossing of the probe with a member's line.
struct Crossing {
  int member;
  SPoint point;
};

// The displacement that moves a joined end onto its partner's start or else end, when it lies near
// enough.
bool EndSnap(const SPoint& end, int partner, const std::vector<olLn>& lines, const CrossingRequest& request,
             SPoint& displacement)
{
  if (partner < 0)
    return false;
  const olLn& line = lines[static_cast<std::size_t>(partner)];
  for (const SPoint& corner : {line.Qry_Start(), line.Qry_End()}) {
    const double distance = SPoint::Distance(end, corner);
    if (distance < request.snapTolerance || (request.snapAtTolerance && distance == request.snapTolerance)) {
      displacement = PointDifference(corner, end);
      return true;
    }
  }
  return false;
}
}  // namespace

CrossingPlacement PlaceAcross(const CrossingRequest& request, const std::vector<olLn>& lines)
{
  const SPoint& p = request.point;
  // 1. A level probe through the point, turned by the angle about it.
  SPoint probeStart(SaturateCoordinate(std::int64_t{p.x} - request.reach), p.y);
  SPoint probeEnd(SaturateCoordinate(std::int64_t{p.x} + request.reach), p.y);
  if (request.radians != 0.0) {
    probeStart.RotateAbout(request.radians, p);
    probeEnd.RotateAbout(request.radians, p);
  }
  const olLn probe(probeStart, probeEnd);
  // 2. The members the probe crosses, in member order.
  std::vector<Crossing> crossings;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    kSingleIntersectColl found;
    if (IntersectSegments(probe, lines[i], found, false) != 0)
      crossings.push_back({static_cast<int>(i), found.Qry_Point()});
  }
  // 3. The ends: half the length either way, cut short at the nearest crossings.
  CrossingPlacement placed{Toward(p, probeStart, request.half), Toward(p, probeEnd, request.half)};
  if (crossings.size() == 1) {
    const Crossing& x = crossings.front();
    if (SquaredPointDistance(x.point, placed.start) < SquaredPointDistance(x.point, placed.end)) {
      placed.start = x.point;
      placed.startPartner = x.member;
    } else {
      placed.end = x.point;
      placed.endPartner = x.member;
    }
  } else if (crossings.size() > 1) {
    placed.start = probeStart;
    placed.end = probeEnd;
    for (const Crossing& x : crossings) {
      const bool startSide = SquaredPointDistance(x.point, probeStart) < SquaredPointDistance(x.point, probeEnd);
      SPoint& side = startSide ? placed.start : placed.end;
      int& partner = startSide ? placed.startPartner : placed.endPartner;
      if (SPoint::Distance(x.point, p) < SPoint::Distance(side, p)) {
        side = x.point;
        partner = x.member;
      }
    }
    // A side that crossed nothing lies half the length from the point.
    if (placed.startPartner < 0)
      placed.start = Toward(p, probeStart, request.half);
    if (placed.endPartner < 0)
      placed.end = Toward(p, probeEnd, request.half);
  }
  // 4. Joined ends near their partner's end snap onto it; the end's displacement wins over the
  // start's, and the whole line moves by it.
  SPoint displacement;
  bool snapped = EndSnap(placed.start, placed.startPartner, lines, request, displacement);
  SPoint endDisplacement;
  if (EndSnap(placed.end, placed.endPartner, lines, request, endDisplacement)) {
    displacement = endDisplacement;
    snapped = true;
  }
  if (snapped) {
    placed.start.Offset(displacement);
    placed.end.Offset(displacement);
  }
  return placed;
}
