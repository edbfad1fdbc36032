/*
 * Adds a corner radius to the rotated rectangle and derives the rounded shape from it on demand.
 * Qry_Outline builds the ring of arcs and straight pieces from the upright box and turns it about
 * the centre; tracing, exact bounds and polygon conversion all start from that ring. The stored
 * radius may be larger than the sides allow, since it is limited only where the shape is built or
 * drawn.
 */
#include "geometry/figures/closed/cfRndRect.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/MeasurementText.h"
#include "geometry/figures/figure/SchemaByte.h"
#include "geometry/figures/figure/kTracer.h"

#include <algorithm>
#include <array>

IMPLEMENT_SERIAL(cfRndRect, cfRect, SerialSchemaOf("cfRndRect"))

cfRndRect::cfRndRect(const SPoint& centre, std::int32_t width, std::int32_t height, std::int32_t radius,
                     double rotation)
    : cfRect(centre, width, height, rotation), m_radius(radius)
{}

void cfRndRect::Serialize(CArchive& ar)
{
  // Loading has to follow the same order as storing: schema byte, rectangle, radius.
  SerializeSchemaByte(ar);
  cfRect::Serialize(ar);
  if (ar.IsStoring())
    ar << m_radius;
  else
    ar >> m_radius;
}

std::string cfRndRect::Qry_Measurements(int, std::int16_t extra) const
{
  return SizeMeasurements(std::int64_t{Qry_Height()} + extra, std::int64_t{Qry_Width()} + extra, Qry_Rotation()) +
         ";_rcorner_=" + std::to_string(m_radius);
}

SRect cfRndRect::Qry_BoundingRect() const
{
  // The cached bounds are kept together with the rectangle and radius they were made from, so
  // changing either one is enough to have them rebuilt and no setter needs to reset them.
  if (!m_cache.Matches(Qry_Rect(), m_radius)) {
    m_cache.rect = Qry_Rect();
    m_cache.radius = m_radius;
    m_cache.bounds = Qry_Outline().Qry_BoundingRect();
  }
  return m_cache.bounds;
}

SRect cfRndRect::Qry_DrawBounds(const FigureDrawContext*, int) const
{
  return cfRect::Qry_BoundingRect();
}

void cfRndRect::Draw(FigureDrawContext& dc) const
{
  const SRect box = AxisRect();
  if (m_radius >= 1) {
    // The direct round-rectangle call takes an upright box, so a turned figure, or one with a line
    // pattern other than 0, is traced and drawn as a polygon.
    if (Qry_Rotation() != 0.0 || dc.Qry_LinePattern() != 0) {
      SPointArray points;
      Exec_Trace(points, kTracer::ToleranceFor(dc));
      dc.Polygon(points.GetData(), static_cast<std::size_t>(points.GetSize()));
      return;
    }
    // The corner diameter cannot exceed the shorter side: radius 40 in a box of 100 by 60 gives
    // 60, not 80. Doubling in 64 bits keeps a huge radius from overflowing.
    const std::int64_t diameter =
        std::min<std::int64_t>(2LL * m_radius, std::min<std::int64_t>(box.right - box.left, box.top - box.bottom));
    dc.RoundRect(box, static_cast<int>(diameter));
    return;
  }
  if (Qry_Rotation() == 0.0)
    dc.Rectangle(box);
  else
    cfRect::Draw(dc);
}

std::unique_ptr<kFigure> cfRndRect::Clone() const
{
  return std::make_unique<cfRndRect>(*this);
}

std::unique_ptr<closedFigure> cfRndRect::ToPolygon() const
{
  const double rotation = Qry_Rotation();
  // As with the plain rectangle, a turned figure is converted upright and rotated afterwards, so
  // that the polygon carries the rotation.
  if (rotation == 0.0)
    return MakePolygonAlong(Qry_Outline());
  const cfRndRect upright(Qry_FigureCenter(), Qry_Width(), Qry_Height(), m_radius, 0.0);
  std::unique_ptr<closedFigure> polygon = MakePolygonAlong(upright.Qry_Outline());
  if (polygon)
    polygon->SetRotation(rotation);
  return polygon;
}

std::unique_ptr<closedFigure> cfRndRect::Qry_TransformedCopy(const SMatrix& matrix) const
{
  std::unique_ptr<closedFigure> copy;
  if (KeepsShape(Qry_Corners(), matrix))
    copy = std::make_unique<cfRndRect>(*this);
  else
    copy = ToPolygon();
  // The call is virtual, so a rounded copy also scales its radius while a polygon transforms its
  // sides.
  if (copy)
    copy->Exec_Transform(matrix);
  return copy;
}

void cfRndRect::Exec_Transform(const SMatrix& matrix)
{
  // The old size must be read before SetRect replaces it. The radius follows the change of the
  // longer side, or of the height when both are equal: 200 by 100 stretched to a width of 300
  // turns radius 20 into 30. Without a positive size the factor stays 1.
  const std::int32_t oldWidth = Qry_Width();
  const std::int32_t oldHeight = Qry_Height();
  cfRect moved(Qry_FigureCenter(), oldWidth, oldHeight, Qry_Rotation());
  moved.Exec_Transform(matrix);
  double q = 1.0;
  if (oldHeight < oldWidth && oldWidth > 0)
    q = static_cast<double>(moved.Qry_Width()) / oldWidth;
  else if (oldHeight > 0)
    q = static_cast<double>(moved.Qry_Height()) / oldHeight;
  SetRect(moved.Qry_Rect());
  m_radius = RoundToInt(m_radius * q);
}

void cfRndRect::Exec_Scale(double factor)
{
  cfRect::Exec_Scale(factor);
  m_radius = RoundToInt(m_radius * factor);
}

SRect cfRndRect::AxisRect() const
{
  const SPoint c = Qry_FigureCenter();
  // Half the size, widened so that the sides below are computed in 64 bits.
  const std::int64_t hw = Qry_Width() / 2;
  const std::int64_t hh = Qry_Height() / 2;
  // Each side is the centre plus or minus half the size; a side past the end of the range stops there.
  return SRect(SaturateCoordinate(c.x - hw), SaturateCoordinate(c.y + hh), SaturateCoordinate(c.x + hw),
               SaturateCoordinate(c.y - hh));
}

olPolyArc cfRndRect::Qry_Outline() const
{
  const SRect box = AxisRect();
  const std::int32_t hw = Qry_Width() / 2;
  const std::int32_t hh = Qry_Height() / 2;
  // The radius is held between 0 and half the shorter side: 40 in a 100 by 60 box becomes 30. The
  // arcs on the left and right then meet, and the straight pieces between them have no length.
  const std::int32_t r = std::max(0, std::min(m_radius, std::min(hw, hh)));
  const std::int32_t l = box.left, t = box.top, rt = box.right, b = box.bottom;
  // Each corner as start, end and centre of a clockwise quarter circle: top left, top right,
  // bottom right, bottom left.
  const std::array<std::array<SPoint, 3>, 4> corners = {{
      {SPoint(l, t - r), SPoint(l + r, t), SPoint(l + r, t - r)},
      {SPoint(rt - r, t), SPoint(rt, t - r), SPoint(rt - r, t - r)},
      {SPoint(rt, b + r), SPoint(rt - r, b), SPoint(rt - r, b + r)},
      {SPoint(l + r, b), SPoint(l, b + r), SPoint(l + r, b + r)},
  }};
  const double rotation = Qry_Rotation();
  const SPoint pivot = Qry_FigureCenter();
  const auto turned = [&](SPoint p) {
    if (rotation != 0.0)
      p.RotateAbout(rotation, pivot);
    return p;
  };
  olPolyArc::Parts parts;
  // Each round adds a corner's arc and the straight piece to the next corner's start. The
  // remainder leads the last piece back to the first corner, which closes the ring.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto& corner = corners[i];
    const auto& next = corners[(i + 1) % corners.size()];
    parts.push_back(std::make_unique<olArc>(turned(corner[0]), turned(corner[1]), true, turned(corner[2])));
    parts.push_back(std::make_unique<olArc>(turned(corner[1]), turned(next[0]), false, SPoint()));
  }
  return olPolyArc(std::move(parts));
}

std::ptrdiff_t cfRndRect::Exec_Trace(SPointArray& points, double step) const
{
  return Qry_Outline().Exec_Trace(points, step);
}
