/*
 * Places four corners around the device point at construction and draws them as a polygon. The hit
 * test is inherited, so it goes by the world square and not by the diamond's edges.
 */
#include "geometry/figures/handles/CDiamondHandlePoint.h"

#include "core/display/HandleRadius.h"
#include "geometry/figures/dc/FigureDrawContext.h"

IMPLEMENT_DYNAMIC(CDiamondHandlePoint, CHandlePoint)

CDiamondHandlePoint::CDiamondHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner,
                                         const FigureDrawContext& dc)
    : CHandlePoint(position, anchor, owner, kCrossCursor, 2, 0, dc, -1)
{
  // Radius 4 gives 5: around (100, 50) the corners span 95 to 105 and 45 to 55.
  const int a = GetHandleRadius() + 1;
  const POINT c = m_devicePoint;
  m_corners = {POINT{c.x, c.y - a}, POINT{c.x + a, c.y}, POINT{c.x, c.y + a}, POINT{c.x - a, c.y}};
}

void CDiamondHandlePoint::Draw(FigureDrawContext& dc) const
{
  dc.Polygon(m_corners.data(), m_corners.size());
}
