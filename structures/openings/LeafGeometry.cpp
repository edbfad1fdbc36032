#include "structures/openings/LeafGeometry.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"

#include <cstdlib>

namespace {
constexpr double kLeafRadiansPerDegree = 3.141592653589793 / 180.0;
// No swing arc is drawn for a leaf opened less than this many degrees.
constexpr std::int32_t kSmallestArc = 15;
}  // namespace

SwingLeaf MakeSwingLeaf(const olLn& base, bool hingedAtStart, std::int32_t angle, std::int32_t thickness)
{
  SwingLeaf leaf{base, base.Qry_Start(), hingedAtStart, angle};
  // Half the thickness off the base, on the face the leaf swings to.
  const double half = thickness * 0.5;
  const double side = angle > 0 ? half : (angle < 0 ? -half : 0.0);
  if (hingedAtStart)
    leaf.hinge = base.Qry_PerpendicularPoint(base.Qry_Start(), side);
  else
    leaf.hinge = base.Qry_PerpendicularPoint(base.Qry_End(), -side);
  return leaf;
}

olLn SwungLeafLine(const SwingLeaf& leaf)
{
  olLn line = leaf.base;
  if (leaf.angle != 0)
    line.Exec_RotateAround(leaf.angle * kLeafRadiansPerDegree, leaf.hinge);
  return line;
}

cfRect SwungLeafBar(const SwingLeaf& leaf, std::int32_t thickness)
{
  // Along the closed base first, then swung with the leaf.
  cfRect bar(leaf.base.Qry_MidPoint(), RoundToInt(leaf.base.Qry_Length()), thickness,
             ReverseLineAngle(leaf.base.Qry_Start(), leaf.base.Qry_End()));
  if (leaf.angle != 0)
    bar.Exec_RotateAround(leaf.angle * kLeafRadiansPerDegree, leaf.hinge);
  return bar;
}

bool SwingArcOf(const SwingLeaf& leaf, double faceWidth, olArc& arc)
{
  if (std::abs(leaf.angle) < kSmallestArc)
    return false;
  const double f = faceWidth * 0.5;
  const olLn line = SwungLeafLine(leaf);
  const olLn& base = leaf.base;
  const std::uint8_t direction = leaf.angle > 0 ? olArc::kClockwise : olArc::kCounterClockwise;
  // From the open leaf's free end back to the far jamb, on the face the leaf swings to.
  if (leaf.hingedAtStart)
    arc = olArc(line.Qry_End(), base.Qry_PerpendicularPoint(base.Qry_End(), leaf.angle > 0 ? f : -f), direction,
                leaf.hinge);
  else
    arc = olArc(line.Qry_Start(), base.Qry_PerpendicularPoint(base.Qry_Start(), leaf.angle > 0 ? -f : f), direction,
                leaf.hinge);
  return true;
}
