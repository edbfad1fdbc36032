/*
 * Draws a rectangle over the base's device square; with the inherited hit test, the area that
 * responds is that same square mapped to the world, plus the touch-screen margin.
 */
#include "geometry/figures/handles/CRectHandlePoint.h"

#include "geometry/figures/dc/FigureDrawContext.h"

IMPLEMENT_DYNAMIC(CRectHandlePoint, CHandlePoint)

CRectHandlePoint::CRectHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner, int cursor,
                                   int priority, int direction, const FigureDrawContext& dc)
    : CHandlePoint(position, anchor, owner, cursor, priority, direction, dc, -1)
{}

void CRectHandlePoint::Draw(FigureDrawContext& dc) const
{
  dc.DeviceRectangle(m_deviceRect);
}
