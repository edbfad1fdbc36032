// The line's geometry: thickness, distances, the band, edges and outline it paints, the pieces its
// tags leave, its hit tests, and the transformations, which change both segments alike.
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "shapes/collections/feColl.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/joins/LineMemberGeometry.h"
#include "structures/walls/WallMath.h"

#include <algorithm>

std::int32_t flLine::Qry_Thickness() const
{
  return JoinWidth(*this);
}

double flLine::Qry_EdgeDistance(const SPoint& point) const
{
  return std::max(0.0, m_placed.Qry_Distance(point) - Qry_Thickness() / 2);
}

SRect flLine::Qry_RectBounds() const
{
  return LineBandBounds(m_placed, Qry_Thickness());
}

std::array<olLn, 2> flLine::Qry_OffsetEdges() const
{
  const std::int32_t half = Qry_Thickness() / 2;
  if (half == 0)
    return {m_joined, m_joined};
  const SPoint start = m_joined.Qry_Start();
  // The shift: from the start to the point half a thickness off the segment at the start.
  const SPoint shift = PointDifference(m_joined.Qry_PerpendicularPoint(start, half), start);
  olLn n = m_joined;
  olLn o = m_joined;
  n.Exec_Offset(shift.x, shift.y);
  // Edge O by the opposite shift, negated in 64 bits and held to the coordinate range.
  o.Exec_Offset(SaturateCoordinate(-std::int64_t{shift.x}), SaturateCoordinate(-std::int64_t{shift.y}));
  return {n, o};
}

std::array<olLn, 2> flLine::Qry_EdgeLines() const
{
  std::array<olLn, 2> edges = Qry_OffsetEdges();
  ExtendSide(*this, edges[0], kExtStartN, kExtStopN);
  ExtendSide(*this, edges[1], kExtStartO, kExtStopO);
  return edges;
}

std::array<SPoint, 4> flLine::Qry_OutlineQuad() const
{
  const std::array<olLn, 2> edges = Qry_EdgeLines();
  return {edges[0].Qry_Start(), edges[0].Qry_End(), edges[1].Qry_End(), edges[1].Qry_Start()};
}

std::vector<olLn> flLine::Qry_PiecesBetweenTags(const feColl& members) const
{
  std::vector<kShape*> shapes;
  members.Qry_ElementsOnLine(Qry_Id(), shapes);
  std::vector<const flElement*> tags;
  for (const kShape* shape : shapes)
    if (const auto* tag = dynamic_cast<const flElement*>(shape))
      tags.push_back(tag);
  if (tags.empty())
    return {m_joined};

  const double length = m_placed.Qry_Length();
  std::vector<olLn> pieces;
  SPoint cursor = m_joined.Qry_Start();
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const flElement& tag = *tags[i];
    const olLn span = tag.Qry_Segment();
    // The first tag leaves a piece before it only when its span starts after the line's start.
    if (i > 0 || tag.Qry_Position() * length > tag.Qry_Length() / 2.0)
      pieces.emplace_back(cursor, span.Qry_Start());
    cursor = span.Qry_End();
  }
  // A piece after the last tag only when its span ends before the line's end.
  const flElement& last = *tags.back();
  if (length - last.Qry_Length() / 2.0 > last.Qry_Position() * length)
    pieces.emplace_back(cursor, m_joined.Qry_End());
  return pieces;
}

SRect flLine::Qry_Bounds() const
{
  const std::array<SPoint, 4> corners = Qry_OutlineQuad();
  SRect bounds = SRect::FromPoints(corners[0], corners[0]);
  for (const SPoint& corner : corners)
    bounds = UnionRectPoint(bounds, corner);
  return bounds;
}

bool flLine::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // A thin line is still picked within its half thickness and one unit.
  const double reach = std::max(tolerance, static_cast<double>(Qry_Thickness() / 2 + 1));
  return m_joined.Qry_HitTest(point, reach);
}

double flLine::Qry_Distance(const SPoint& point) const
{
  return std::max(0.0, m_joined.Qry_Distance(point) - Qry_Thickness() / 2);
}

void flLine::Exec_Transform(const SMatrix& matrix)
{
  m_placed.Exec_Transform(matrix);
  m_joined.Exec_Transform(matrix);
}

void flLine::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_placed.Exec_Scale(factor);
  m_joined.Exec_Scale(factor);
}

void flLine::Exec_Offset(const SPoint& delta)
{
  m_placed.Exec_Offset(delta.x, delta.y);
  m_joined.Exec_Offset(delta.x, delta.y);
}

void flLine::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_placed.Exec_RotateAround(radians, centre);
  m_joined.Exec_RotateAround(radians, centre);
}
