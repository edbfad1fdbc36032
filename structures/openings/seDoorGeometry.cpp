// The door's geometry: the leaf's closed base and hinge, the swung leaf line and bar, the swing arc,
// and the bounds and hit tests built from them with the opening.
#include "geometry/PointMath.h"
#include "geometry/SRect.h"
#include "shapes/dc/SDC.h"
#include "structures/openings/OpeningPaint.h"
#include "structures/openings/seDoor.h"

#include <algorithm>
#include <cmath>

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

SwingLeaf seDoor::Qry_HungLeaf() const
{
  const bool atStart = m_style != kHingedAtEnd;
  const std::int32_t angle = m_style == kHingedAtStart ? m_angle1 : (m_style == kHingedAtEnd ? m_angle2 : 0);
  // Any other style hangs nothing: closed, its hinge is the base's start.
  return MakeSwingLeaf(Qry_ClosedLeaf(), atStart, angle, m_thickness);
}

void seDoor::Qry_LeafBase(olLn& base, SPoint& hinge) const
{
  const SwingLeaf leaf = Qry_HungLeaf();
  base = leaf.base;
  hinge = leaf.hinge;
}

void seDoor::Qry_LeafLine(olLn& line) const
{
  line = SwungLeafLine(Qry_HungLeaf());
}

olLn seDoor::Qry_DoorLine() const
{
  olLn line;
  Qry_LeafLine(line);
  return line;
}

bool seDoor::Qry_LeafRect(cfRect& rect) const
{
  rect = SwungLeafBar(Qry_HungLeaf(), m_thickness);
  return m_style == kHingedAtStart || m_style == kHingedAtEnd;
}

bool seDoor::Qry_SwingArc(olArc& arc, double faceWidth) const
{
  if (m_style != kHingedAtStart && m_style != kHingedAtEnd)
    return false;
  return SwingArcOf(Qry_HungLeaf(), faceWidth, arc);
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
  // The arc is painted a tenth of an inch wide: half of it and a little more on every side.
  if (Qry_SwingArc(arc, dc.Qry_LineWidth()))
    bounds = UnionWorldRect(bounds, WidenedForPaint(arc.Qry_BoundingRect(), dc));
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
