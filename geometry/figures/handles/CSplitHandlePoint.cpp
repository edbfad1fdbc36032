/*
 * Draws and hit-tests a four-cornered grip turned across a direction. The constructor takes three
 * turned corners from the base, completes the fourth and maps the rounded device corners to the
 * world, so drawing and hit testing share one shape.
 */
#include "geometry/figures/handles/CSplitHandlePoint.h"

#include "geometry/PointMath.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/handles/HandleColours.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CSplitHandlePoint, CHandlePoint)

CSplitHandlePoint::CSplitHandlePoint(const SPoint& point, double directionAngle, const CObject* owner, int cursor,
                                     int priority, const FigureDrawContext& dc, int index, int direction)
    : CHandlePoint(point, point, owner, cursor, priority, direction, dc, index), m_angle(directionAngle)
{
  const auto [p0, p1, p3] = TurnedBarCorners(m_angle);
  // The fourth corner is p3 moved by the side from p0 to p1, which keeps opposite sides equal
  // after rounding: (97, 58), (97, 41) and (104, 58) give (104, 41).
  const POINT p2{p3.x + (p1.x - p0.x), p3.y + (p1.y - p0.y)};
  // This order runs round the edge; the outline and the polygon test need it, since swapping two
  // neighbours would make the sides cross.
  m_deviceCorners = {p0, p1, p2, p3};
  for (std::size_t i = 0; i < m_deviceCorners.size(); ++i)
    m_worldCorners[i] = dc.DeviceToWorld(m_deviceCorners[i]);
}

void CSplitHandlePoint::Draw(FigureDrawContext& dc) const
{
  const auto& c = m_deviceCorners;
  dc.SavePen();
  dc.SelectPen(kGripGreen, 3, true, false);
  dc.DeviceLine(c[0], c[1]);
  dc.DeviceLine(c[2], c[3]);
  // Restoring here lets the second pass use the pen the context had before.
  dc.RestorePen();
  dc.DeviceLine(c[0], c[1]);
  dc.DeviceLine(c[3], c[2]);
}

void CSplitHandlePoint::DrawHighlighted(FigureDrawContext& dc) const
{
  const std::array<SPoint, 5> outline{m_worldCorners[0], m_worldCorners[1], m_worldCorners[2], m_worldCorners[3],
                                      m_worldCorners[0]};
  dc.SavePen();
  dc.SelectPen(kGripMagenta, static_cast<int>(std::ceil(3.0 * dc.Qry_WorldUnitsPerPixel())), false, false);
  dc.Polyline(outline.data(), outline.size());
  dc.RestorePen();
}

bool CSplitHandlePoint::HitTest(const SPoint& point) const
{
  return IsPointInPolygon(point, m_worldCorners.data(), static_cast<std::ptrdiff_t>(m_worldCorners.size()));
}
