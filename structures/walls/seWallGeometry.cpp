// The wall's geometry: thickness, faces, footprint, bounds and the band it is tracked by, its hit
// tests, and the transformations, which change both lines alike.
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "structures/joins/LineMemberGeometry.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <algorithm>

namespace {
// Both faces lengthened by their extension properties.
WallFaces Extended(const kShape& wall, WallFaces faces)
{
  ExtendSide(wall, faces.left, kExtStartN, kExtStopN);
  ExtendSide(wall, faces.right, kExtStartO, kExtStopO);
  return faces;
}
}  // namespace

std::int32_t seWall::Qry_Thickness() const
{
  return Qry_Style().Qry_LineProfile();
}

WallFaces seWall::Qry_Faces() const
{
  return Qry_WallFaces(m_line, Qry_Thickness());
}

WallFaces seWall::Qry_RefFaces() const
{
  return Qry_WallFaces(m_refLine, Qry_Thickness());
}

WallFaces seWall::Qry_ExtendedFaces() const
{
  return Extended(*this, Qry_Faces());
}

std::array<SPoint, 4> seWall::Qry_Footprint() const
{
  const WallFaces faces = Extended(*this, Qry_RefFaces());
  return {faces.left.Qry_Start(), faces.left.Qry_End(), faces.right.Qry_End(), faces.right.Qry_Start()};
}

SRect seWall::Qry_FootprintBounds() const
{
  return LineBandBounds(m_line, Qry_Thickness());
}

cfRect seWall::Qry_TrackRect() const
{
  return cfRect(m_refLine.Qry_MidPoint(), CeilLength(m_refLine.Qry_Length()), Qry_Thickness(),
                ReverseLineAngle(m_refLine.Qry_Start(), m_refLine.Qry_End()));
}

double seWall::Qry_DistanceToLine(const SPoint& point) const
{
  return std::max(0.0, m_line.Qry_Distance(point) - (Qry_Thickness() >> 1));
}

SRect seWall::Qry_Bounds() const
{
  const std::array<SPoint, 4> corners = Qry_Footprint();
  SRect bounds = SRect::FromPoints(corners[0], corners[0]);
  for (const SPoint& corner : corners)
    bounds = UnionRectPoint(bounds, corner);
  return bounds;
}

bool seWall::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // A thin wall is still picked within its half thickness and one unit.
  const double reach = std::max(tolerance, static_cast<double>((Qry_Thickness() >> 1) + 1));
  return m_refLine.Qry_HitTest(point, reach);
}

double seWall::Qry_Distance(const SPoint& point) const
{
  return std::max(0.0, m_refLine.Qry_Distance(point) - (Qry_Thickness() >> 1));
}

void seWall::Exec_Transform(const SMatrix& matrix)
{
  m_line.Exec_Transform(matrix);
  m_refLine.Exec_Transform(matrix);
}

void seWall::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_line.Exec_Scale(factor);
  m_refLine.Exec_Scale(factor);
}

void seWall::Exec_Offset(const SPoint& delta)
{
  m_line.Exec_Offset(delta.x, delta.y);
  m_refLine.Exec_Offset(delta.x, delta.y);
}

void seWall::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_line.Exec_RotateAround(radians, centre);
  m_refLine.Exec_RotateAround(radians, centre);
}
