// The door's geometry: the leaf's closed base and hinge, the swung leaf line and bar, the swing arc,
// and the bounds and hit tests built from them with the opening.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/SRect.h"
#include "shapes/dc/SDC.h"
#include "structures/openings/OpeningPaint.h"
#include "structures/openings/seDoor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;
// No swing arc is drawn for a leaf opened less than this many degrees.
constexpr std::int32_t kSmallestArc = 15;
constexpr double kArcMarginInches = 0.05;
}  // namespace

olLn seDoor::Qry_ClosedLeaf() const
{
  olLn base = Qry_Opening();
  if (base.Qry_Length() == 0.0)
    return base;
  // A quarter of the thickness, in whole units, off each end: the start first, then the end.
  const std::int32_t q = m_thickness / 4;
  base = olLn(base.Qry_PointAtDistance(q), base.Qry_End());
  return olLn(base.Qry_Start(), base.Qry_PointAtDistanceFromEnd(q));
}

void seDoor::Qry_LeafBase(olLn& base, SPoint& hinge) const
{
  base = Qry_ClosedLeaf();
  // The hinge sits on the wall face the leaf swings to: half the thickness off the base, on its
  // left for a positive angle.
  const double half = m_thickness * 0.5;
  const auto side = [half](std::int32_t angle) { return angle > 0 ? half : (angle < 0 ? -half : 0.0); };
  if (m_style == kHingedAtStart)
    hinge = base.Qry_PerpendicularPoint(base.Qry_Start(), side(m_angle1));
  else if (m_style == kHingedAtEnd)
    hinge = base.Qry_PerpendicularPoint(base.Qry_End(), -side(m_angle2));
  else
    hinge = base.Qry_Start();
}

void seDoor::Qry_LeafLine(olLn& line) const
{
  SPoint hinge;
  Qry_LeafBase(line, hinge);
  const std::int32_t angle = m_style == kHingedAtStart ? m_angle1 : (m_style == kHingedAtEnd ? m_angle2 : 0);
  if (angle != 0)
    line.Exec_RotateAround(angle * kRadiansPerDegree, hinge);
}

olLn seDoor::Qry_DoorLine() const
{
  olLn line;
  Qry_LeafLine(line);
  return line;
}

bool seDoor::Qry_LeafRect(cfRect& rect) const
{
  olLn base;
  SPoint hinge;
  Qry_LeafBase(base, hinge);
  // The bar lies along the closed base, as thick as the door.
  rect = cfRect(base.Qry_MidPoint(), RoundToInt(base.Qry_Length()), m_thickness,
                ReverseLineAngle(base.Qry_Start(), base.Qry_End()));
  std::int32_t angle = 0;
  if (m_style == kHingedAtStart)
    angle = m_angle1;
  else if (m_style == kHingedAtEnd)
    angle = m_angle2;
  else
    return false;
  if (angle != 0)
    rect.Exec_RotateAround(angle * kRadiansPerDegree, hinge);
  return true;
}

bool seDoor::Qry_SwingArc(olArc& arc, double faceWidth) const
{
  if (m_style != kHingedAtStart && m_style != kHingedAtEnd)
    return false;
  const std::int32_t angle = m_style == kHingedAtStart ? m_angle1 : m_angle2;
  if (std::abs(angle) < kSmallestArc)
    return false;
  const double f = faceWidth * 0.5;
  olLn leaf;
  Qry_LeafLine(leaf);
  olLn base;
  SPoint hinge;
  Qry_LeafBase(base, hinge);
  const std::uint8_t direction = angle > 0 ? olArc::kClockwise : olArc::kCounterClockwise;
  // From the open leaf's free end back to the far jamb, on the face the leaf swings to.
  if (m_style == kHingedAtStart)
    arc = olArc(leaf.Qry_End(), base.Qry_PerpendicularPoint(base.Qry_End(), angle > 0 ? f : -f), direction, hinge);
  else
    arc = olArc(leaf.Qry_Start(), base.Qry_PerpendicularPoint(base.Qry_Start(), angle > 0 ? -f : f), direction, hinge);
  return true;
}

SRect seDoor::Qry_Bounds() const
{
  SRect bounds = Qry_OpeningRect().Qry_BoundingRect();
  cfRect leaf;
  if (Qry_LeafRect(leaf))
    bounds = UnionWorldRect(bounds, leaf.Qry_BoundingRect());
  olArc arc;
  if (Qry_SwingArc(arc, 2.0 * m_thickness))
    bounds = UnionWorldRect(bounds, arc.Qry_BoundingRect());
  return bounds;
}

SRect seDoor::Qry_InvalidBounds(SDC& dc, int) const
{
  SRect bounds = Qry_OpeningRect().Qry_BoundingRect();
  cfRect leaf;
  if (Qry_LeafRect(leaf))
    bounds = UnionWorldRect(bounds, leaf.Qry_BoundingRect());
  olArc arc;
  if (Qry_SwingArc(arc, dc.Qry_LineWidth())) {
    // The arc is painted a tenth of an inch wide: half of it and a little more on every side.
    SRect arcBounds = arc.Qry_BoundingRect();
    const std::int32_t margin = dc.Qry_Scale().UnitsToLogical(kArcMarginInches, kOpeningInchUnit);
    arcBounds.left -= margin;
    arcBounds.bottom -= margin;
    arcBounds.right += margin;
    arcBounds.top += margin;
    bounds = UnionWorldRect(bounds, arcBounds);
  }
  return bounds;
}

std::vector<cfRect> seDoor::Qry_PartRects() const
{
  // A doorway's leaf, closed, serves as well.
  cfRect leaf;
  Qry_LeafRect(leaf);
  return {leaf};
}

bool seDoor::Qry_IsNear(const SPoint& point, double tolerance) const
{
  const cfRect opening = Qry_OpeningRect();
  if (IsPointInPolygon(point, opening.Qry_Corners().data(), 4))
    return true;
  for (const cfRect& part : Qry_PartRects())
    if (IsPointInPolygon(point, part.Qry_Corners().data(), 4) || part.Qry_HitTest(point, tolerance))
      return true;
  return false;
}

double seDoor::Qry_Distance(const SPoint& point) const
{
  const cfRect opening = Qry_OpeningRect();
  if (IsPointInPolygon(point, opening.Qry_Corners().data(), 4))
    return 0.0;
  return opening.Qry_Distance(point);
}
