// The line member's geometry: its width, the band and outline along the reference line, the pieces
// its elements leave of it, its bounds,
// its hit tests, and how it shows selected and tracked.
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/collections/WallFaces.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/dc/SDC.h"
#include "structures/joins/JoinElementShape.h"
#include "structures/joins/JoinLineShape.h"
#include "structures/joins/LineMemberDrag.h"
#include "structures/joins/LineMemberGeometry.h"
#include "structures/walls/WallMath.h"

#include <algorithm>

std::int32_t JoinLineShape::Qry_LineWidth() const
{
  return JoinWidth(*this);
}

SRect JoinLineShape::Qry_FrameBounds() const
{
  return LineBandBounds(m_centre, Qry_LineWidth());
}

double JoinLineShape::Qry_CentreDistance(const SPoint& point) const
{
  return LineMemberDistance(*this, point);
}

cfRect JoinLineShape::Qry_ReferenceBand() const
{
  return cfRect(m_reference.Qry_MidPoint(), CeilLength(m_reference.Qry_Length()), Qry_LineWidth(),
                ReverseLineAngle(m_reference.Qry_Start(), m_reference.Qry_End()));
}

std::array<olLn, 2> JoinLineShape::Qry_ReferenceSides() const
{
  const WallFaces faces = Qry_WallFaces(m_reference, Qry_LineWidth());
  return {faces.left, faces.right};
}

std::array<olLn, 2> JoinLineShape::Qry_ExtendedSides() const
{
  std::array<olLn, 2> sides = Qry_ReferenceSides();
  ExtendSide(*this, sides[0], kExtStartN, kExtStopN);
  ExtendSide(*this, sides[1], kExtStartO, kExtStopO);
  return sides;
}

std::array<SPoint, 4> JoinLineShape::Qry_BandOutline() const
{
  const std::array<olLn, 2> sides = Qry_ExtendedSides();
  return {sides[0].Qry_Start(), sides[0].Qry_End(), sides[1].Qry_End(), sides[1].Qry_Start()};
}

std::vector<olLn> JoinLineShape::Qry_PiecesBetween(const std::vector<kShape*>& shapes) const
{
  std::vector<const JoinElementShape*> elements;
  for (const kShape* shape : shapes)
    if (const auto* element = dynamic_cast<const JoinElementShape*>(shape))
      elements.push_back(element);
  if (elements.empty())
    return {m_reference};

  const double length = m_centre.Qry_Length();
  std::vector<olLn> pieces;
  SPoint cursor = m_reference.Qry_Start();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const JoinElementShape& element = *elements[i];
    const olLn segment = element.Qry_Segment();
    // The first element leaves a piece before it only when its segment starts after the line's.
    if (i > 0 || element.Qry_Position() * length > element.Qry_Length() / 2.0)
      pieces.emplace_back(cursor, segment.Qry_Start());
    cursor = segment.Qry_End();
  }
  // A piece after the last element only when its segment ends before the line's end.
  const JoinElementShape& last = *elements.back();
  if (length - last.Qry_Length() / 2.0 > last.Qry_Position() * length)
    pieces.emplace_back(cursor, m_reference.Qry_End());
  return pieces;
}

SRect JoinLineShape::Qry_Bounds() const
{
  const std::array<SPoint, 4> corners = Qry_BandOutline();
  SRect bounds = SRect::FromPoints(corners[0], corners[0]);
  for (const SPoint& corner : corners)
    bounds = UnionRectPoint(bounds, corner);
  return bounds;
}

bool JoinLineShape::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // A thin member is still picked within its half width and one unit.
  const double reach = std::max(tolerance, static_cast<double>(Qry_LineWidth() / 2 + 1));
  return m_reference.Qry_HitTest(point, reach);
}

double JoinLineShape::Qry_Distance(const SPoint& point) const
{
  return std::max(0.0, m_reference.Qry_Distance(point) - Qry_LineWidth() / 2);
}

void JoinLineShape::Draw_Handles(SDC& dc)
{
  m_reference.Draw_WithGuides(dc);
}

void JoinLineShape::Draw_Tracking(SDC& dc)
{
  // With the context's pen and brush as they are: the tracker set them up.
  const cfRect band = Qry_ReferenceBand();
  dc.Polygon(band.Qry_Corners().data(), band.Qry_Corners().size());
}
