/*
 * Builds a triangular handle in the constructor from the corners of a turned bar, and keeps it in
 * device and in world coordinates. Drawing uses the device corners and hit testing the world ones,
 * so both fit the mapping of the context given at construction.
 */
#include "geometry/figures/handles/CArrowHandlePoint.h"

#include "geometry/PointMath.h"
#include "geometry/figures/dc/FigureDrawContext.h"

IMPLEMENT_DYNAMIC(CArrowHandlePoint, CHandlePoint)

CArrowHandlePoint::CArrowHandlePoint(const SPoint& position, const SPoint& anchor, double directionAngle,
                                     const CObject* owner, int cursor, int priority, int direction,
                                     const FigureDrawContext& dc)
    : CHandlePoint(position, anchor, owner, cursor, priority, direction, dc, -1), m_angle(directionAngle)
{
  const auto [p0, p1, q] = TurnedBarCorners(m_angle);
  // The bar's fourth corner is q + (p1 - p0), and the tip is halfway between q and it. With p0 (0,
  // 0), p1 (4, 0) and q (0, 6) the tip is (2, 6).
  const SPoint tip = MidPoint(SPoint(q), SPoint(q.x + (p1.x - p0.x), q.y + (p1.y - p0.y)));
  m_deviceCorners = {p0, p1, tip.ToPOINT()};
  for (std::size_t i = 0; i < m_deviceCorners.size(); ++i)
    m_worldCorners[i] = dc.DeviceToWorld(m_deviceCorners[i]);
}

void CArrowHandlePoint::Draw(FigureDrawContext& dc) const
{
  dc.Polygon(m_deviceCorners.data(), m_deviceCorners.size());
}

bool CArrowHandlePoint::HitTest(const SPoint& point) const
{
  return IsPointInPolygon(point, m_worldCorners.data(), static_cast<std::ptrdiff_t>(m_worldCorners.size()));
}
