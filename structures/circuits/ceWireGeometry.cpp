// The wire's geometry: width, bounds, the band and outline it paints, its distances and hit tests,
// and the transformations, which change both lines alike.
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/collections/kJoinColl.h"
#include "structures/circuits/ceWire.h"
#include "structures/joins/LineMemberGeometry.h"
#include "structures/walls/WallMath.h"

#include <algorithm>

std::int32_t ceWire::Qry_Width() const
{
  return JoinWidth(*this);
}

SRect ceWire::Qry_LocalBounds() const
{
  return LineBandBounds(m_line, Qry_Width());
}

cfRect ceWire::Qry_WorldRect() const
{
  return cfRect(m_worldLine.Qry_MidPoint(), CeilLength(m_worldLine.Qry_Length()), Qry_Width(),
                ReverseLineAngle(m_worldLine.Qry_Start(), m_worldLine.Qry_End()));
}

std::array<olLn, 2> ceWire::Qry_OffsetSides() const
{
  const std::int32_t half = Qry_Width() / 2;
  if (half == 0)
    return {m_worldLine, m_worldLine};
  const SPoint start = m_worldLine.Qry_Start();
  // The shift: from the start to the point half a width off the line at the start.
  const SPoint shift = PointDifference(m_worldLine.Qry_PerpendicularPoint(start, half), start);
  olLn first = m_worldLine;
  olLn second = m_worldLine;
  first.Exec_Offset(shift.x, shift.y);
  // The other side by the opposite shift, negated in 64 bits and held to the range.
  second.Exec_Offset(SaturateCoordinate(-std::int64_t{shift.x}), SaturateCoordinate(-std::int64_t{shift.y}));
  return {first, second};
}

std::array<olLn, 2> ceWire::Qry_SideLines() const
{
  std::array<olLn, 2> sides = Qry_OffsetSides();
  ExtendSide(*this, sides[0], kExtStartN, kExtStopN);
  ExtendSide(*this, sides[1], kExtStartO, kExtStopO);
  return sides;
}

std::array<SPoint, 4> ceWire::Qry_Outline() const
{
  const std::array<olLn, 2> sides = Qry_SideLines();
  return {sides[0].Qry_Start(), sides[0].Qry_End(), sides[1].Qry_End(), sides[1].Qry_Start()};
}

double ceWire::Qry_LocalDistance(const SPoint& point) const
{
  return std::max(0.0, m_line.Qry_Distance(point) - Qry_Width() / 2);
}

SRect ceWire::Qry_Bounds() const
{
  const std::array<SPoint, 4> corners = Qry_Outline();
  SRect bounds = SRect::FromPoints(corners[0], corners[0]);
  for (const SPoint& corner : corners)
    bounds = UnionRectPoint(bounds, corner);
  return bounds;
}

bool ceWire::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // A thin wire is still picked within its half width and one unit.
  const double reach = std::max(tolerance, static_cast<double>(Qry_Width() / 2 + 1));
  return m_worldLine.Qry_HitTest(point, reach);
}

double ceWire::Qry_Distance(const SPoint& point) const
{
  return std::max(0.0, m_worldLine.Qry_Distance(point) - Qry_Width() / 2);
}

void ceWire::Exec_Transform(const SMatrix& matrix)
{
  m_line.Exec_Transform(matrix);
  m_worldLine.Exec_Transform(matrix);
}

void ceWire::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_line.Exec_Scale(factor);
  m_worldLine.Exec_Scale(factor);
}

void ceWire::Exec_Offset(const SPoint& delta)
{
  m_line.Exec_Offset(delta.x, delta.y);
  m_worldLine.Exec_Offset(delta.x, delta.y);
}

void ceWire::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_line.Exec_RotateAround(radians, centre);
  m_worldLine.Exec_RotateAround(radians, centre);
}
