/*
 * Draws an ellipse over the base's device square and inherits the base hit test, so the corners of
 * the square outside the circle also hit.
 */
#include "geometry/figures/handles/CCircleHandlePoint.h"

#include "geometry/figures/dc/FigureDrawContext.h"

IMPLEMENT_DYNAMIC(CCircleHandlePoint, CHandlePoint)

CCircleHandlePoint::CCircleHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner, int cursor,
                                       int priority, int direction, const FigureDrawContext& dc)
    : CHandlePoint(position, anchor, owner, cursor, priority, direction, dc, -1)
{}

void CCircleHandlePoint::Draw(FigureDrawContext& dc) const
{
  dc.DeviceEllipse(m_deviceRect);
}
