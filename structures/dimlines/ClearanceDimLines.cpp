#include "structures/dimlines/ClearanceDimLines.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "structures/dimlines/DimLineInputs.h"
#include "structures/walls/seWall.h"

#include <cmath>
#include <numbers>

namespace {
// A clearance line must meet the other wall's face at 89 to 91 degrees.
constexpr double kFootLow = 1.5533430342749535;
constexpr double kFootHigh = 1.5882496193148399;
// A wall end that does not point straight at the other wall must leave its own direction by at
// least 15 degrees.
constexpr double kObliqueLimit = 0.2617993877991494;
// Directions closer than this many whole degrees point straight at the other wall.
constexpr int kStraightDegrees = 2;
constexpr std::size_t kMostLines = 3;

// The end's corner on one face: the face's start or end.
SPoint FaceEnd(const olLn& face, bool atStart)
{
  return atStart ? face.Qry_Start() : face.Qry_End();
}

// The angle between two counter-clockwise directions, in [0, pi].
double DirectionDifference(double a, double b)
{
  const double difference = std::fabs(a - b);
  return std::min(difference, 2.0 * std::numbers::pi - difference);
}

// Squared distance between two points: differences in 64 bits, the squares in double, which holds
// them without overflow.
double SquaredDistance(const SPoint& a, const SPoint& b)
{
  const auto dx = static_cast<double>(std::int64_t{b.x} - a.x);
  const auto dy = static_cast<double>(std::int64_t{b.y} - a.y);
  return dx * dx + dy * dy;
}

// The point moved `distance` to the left of the direction from `from` to `to`.
SPoint LeftOf(const SPoint& point, const SPoint& from, const SPoint& to, double distance)
{
  return olLn(from, to).Qry_PerpendicularPoint(point, distance);
}

// Whether the segment crosses the line of a wall other than `self` and `target`.
bool CrossesThirdWall(const DimLineInputs& inputs, const seWall& self, const seWall& target, const SPoint& a,
                      const SPoint& b)
{
  for (const seWall* wall : inputs.walls) {
    if (wall == &self || wall == &target)
      continue;
    const olLn& line = wall->Qry_CentreLine();
    if (SegmentsCross(a, b, line.Qry_Start(), line.Qry_End()))
      return true;
  }
  return false;
}
}  // namespace

void AddClearanceDimLines(const seWall& wall, const DimLineInputs& inputs, bool atStart, std::vector<DimLineDraft>& out)
{
  const olLn& line = wall.Qry_CentreLine();
  const SPoint e = atStart ? line.Qry_Start() : line.Qry_End();
  const SPoint other = atStart ? line.Qry_End() : line.Qry_Start();

  // 1. The other walls; an end that lies inside one of them has no clearance.
  std::vector<const seWall*> others;
  for (const seWall* candidate : inputs.walls) {
    if (candidate == &wall)
      continue;
    if (candidate->Qry_CentreLine().Qry_Distance(e) < candidate->Qry_Thickness() / 2.0)
      return;
    others.push_back(candidate);
  }
  // 2. Nearest first; equal distances keep member order.
  std::stable_sort(others.begin(), others.end(), [&e](const seWall* a, const seWall* b) {
    return a->Qry_CentreLine().Qry_Distance(e) < b->Qry_CentreLine().Qry_Distance(e);
  });

  const WallFaces faces = wall.Qry_Faces();
  const double ownDirection = ReverseLineAngle(other, e);
  std::size_t made = 0;
  for (const seWall* target : others) {
    if (made == kMostLines)
      break;
    const olLn& targetLine = target->Qry_CentreLine();
    // 3. Straight at the target when the way from the end to its foot on the target's line runs
    //    along the wall's own direction.
    const double towardTarget = ReverseLineAngle(e, targetLine.Qry_Projection(e));
    const bool straight = RadToDegInt(DirectionDifference(towardTarget, ownDirection)) < kStraightDegrees;
    // 4. The start s: the left face's corner when straight, else the corner nearer the target's
    //    line (the right one on a tie).
    const SPoint leftCorner = FaceEnd(faces.left, atStart);
    const SPoint rightCorner = FaceEnd(faces.right, atStart);
    SPoint s = leftCorner;
    if (!straight && targetLine.Qry_Distance(leftCorner) >= targetLine.Qry_Distance(rightCorner))
      s = rightCorner;
    // 5. The target point t: the nearer of s's projections onto the target's faces.
    const WallFaces targetFaces = target->Qry_Faces();
    const SPoint onLeft = targetFaces.left.Qry_Projection(s);
    const SPoint onRight = targetFaces.right.Qry_Projection(s);
    const bool rightNearer = SPoint::Distance(s, onRight) < SPoint::Distance(s, onLeft);
    SPoint t = rightNearer ? onRight : onLeft;
    const olLn& targetFace = rightNearer ? targetFaces.right : targetFaces.left;
    // 6. t must be the foot of the perpendicular: the angle at t against the face's nearer end,
    //    or its far end when t is that end, lies within a degree of a right angle.
    const SPoint faceStart = targetFace.Qry_Start();
    const SPoint faceEnd = targetFace.Qry_End();
    SPoint along = SPoint::Distance(t, faceStart) <= SPoint::Distance(t, faceEnd) ? faceStart : faceEnd;
    if (along == t)
      along = along == faceStart ? faceEnd : faceStart;
    const double foot = AngleBetween(t, s, along);
    if (foot < kFootLow || foot > kFootHigh)
      continue;
    // 7. Straight: moved aside by the offset so that it clears the wall's own face lines.
    //    Oblique: it must leave the wall's direction by 15 degrees at least.
    if (straight) {
      const SPoint from = atStart ? t : s;
      const SPoint to = atStart ? s : t;
      const SPoint movedS = LeftOf(s, from, to, inputs.offset);
      t = LeftOf(t, from, to, inputs.offset);
      s = movedS;
    } else if (AngleBetween(s, t, other) < kObliqueLimit) {
      continue;
    }
    // 8. It crosses no third wall and is longer than the wall thickness.
    if (CrossesThirdWall(inputs, wall, *target, s, t))
      continue;
    const double thickness = inputs.thickness;
    if (SquaredDistance(s, t) <= thickness * thickness)
      continue;
    DimLineDraft clearance;
    clearance.start = s;
    clearance.end = t;
    if (!straight && IsLeftTurn(other, s, t))
      clearance.Exec_Reverse();
    SetTagsAndKey(clearance, wall.Qry_IdText(), target->Qry_IdText(), *inputs.scale);
    out.push_back(std::move(clearance));
    ++made;
  }
}
