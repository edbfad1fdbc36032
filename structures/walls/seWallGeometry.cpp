// The wall's geometry: thickness, faces, footprint, bounds and the band it is tracked by, its hit
// tests, and the transformations, which change both lines alike.
#include "core/base/StringHelpers.h"
#include "geometry/PointMath.h"
#include "geometry/figures/cfRect.h"
#include "geometry/kRect.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr WORD kExtStartN = 34;
constexpr WORD kExtStartO = 35;
constexpr WORD kExtStopN = 37;
constexpr WORD kExtStopO = 38;

// An extension property as a length: decimal text in the "C" locale; 0 for text that is no
// finite number.
double ExtensionOf(const kShape& wall, WORD property)
{
  const double value = AtofClassic(wall.Qry_Property(property));
  return std::isfinite(value) ? value : 0.0;
}

// Lengthens the face at its ends by the properties that are set; a face without length stays.
void ExtendFace(const kShape& wall, olLn& face, WORD atStart, WORD atEnd)
{
  if (face.Qry_Start() == face.Qry_End())
    return;
  if (!wall.Qry_Property(atStart).empty())
    face.ExtendStart(ExtensionOf(wall, atStart));
  if (!wall.Qry_Property(atEnd).empty())
    face.ExtendEnd(ExtensionOf(wall, atEnd));
}

// Both faces lengthened by their extension properties.
WallFaces Extended(const kShape& wall, WallFaces faces)
{
  ExtendFace(wall, faces.left, kExtStartN, kExtStopN);
  ExtendFace(wall, faces.right, kExtStartO, kExtStopO);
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
  const std::int32_t thickness = Qry_Thickness();
  // 64 bits: a line as long as the coordinate range plus the thickness passes the int range.
  const std::int64_t length = std::int64_t{CeilLength(m_line.Qry_Length())} + thickness;
  const kRect band(m_line.Qry_MidPoint(), static_cast<std::int32_t>(std::min<std::int64_t>(length, 2147483647)),
                   thickness, ReverseLineAngle(m_line.Qry_Start(), m_line.Qry_End()));
  return band.Qry_BoundingRect();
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
