/*
 * Fixes the width, pen and ends of a bar lying across a direction at construction, then draws and
 * hit-tests from those stored values. The base constructor runs first and supplies the device
 * point and both grip rectangles from which they are derived. The world ends are mapped back from
 * the rounded device ends, so the hit area follows the bar on screen.
 */
#include "geometry/figures/handles/CBarHandlePoint.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/handles/HandleColours.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CBarHandlePoint, CHandlePoint)

CBarHandlePoint::CBarHandlePoint(const SPoint& point, double directionAngle, const CObject* owner, int cursor,
                                 const FigureDrawContext& dc, int smallestWidth)
    : CHandlePoint(point, point, owner, cursor, 2, 1, dc, -1), m_angle(directionAngle)
{
  const double unitsPerPixel = dc.Qry_WorldUnitsPerPixel();
  const int gripWorldWidth = std::max(m_worldRect.right - m_worldRect.left, smallestWidth);
  m_barWidth = std::min(gripWorldWidth - RoundToInt(2.0 * unitsPerPixel), 2 * smallestWidth);

  const int gripDeviceWidth = m_deviceRect.right - m_deviceRect.left;
  // A scale of zero would divide by zero; 0 pixels leaves the grip width to decide.
  const int barPixels = unitsPerPixel > 0.0 ? RoundToInt(m_barWidth / unitsPerPixel) : 0;
  // At 20 units per pixel and smallestWidth 10 the bar is 20 units or one pixel, so the grip's 7
  // pixels win and the pen is 5.
  const int widest = std::max(barPixels, gripDeviceWidth);
  m_penWidth = widest - 2;

  const int length = RoundToInt(std::max(3.0 * gripDeviceWidth, 3.5 * widest));
  const POINT c = m_devicePoint;
  m_deviceEnds[0] = TurnAcross(POINT{c.x - length / 2, c.y}, m_angle);
  m_deviceEnds[1] = TurnAcross(POINT{c.x + length / 2, c.y}, m_angle);
  m_worldEnds[0] = dc.DeviceToWorld(m_deviceEnds[0]);
  m_worldEnds[1] = dc.DeviceToWorld(m_deviceEnds[1]);
}

void CBarHandlePoint::Draw(FigureDrawContext& dc) const
{
  dc.SavePen();
  dc.SelectPen(kGripGreen, m_penWidth, true, true);
  dc.DeviceLine(m_deviceEnds[0], m_deviceEnds[1]);
  dc.RestorePen();
}

void CBarHandlePoint::DrawHighlighted(FigureDrawContext& dc) const
{
  const double width = std::max(3, m_penWidth) * dc.Qry_WorldUnitsPerPixel();
  dc.SavePen();
  dc.SelectPen(kGripMagenta, static_cast<int>(std::ceil(width)), false, false);
  dc.MoveTo(m_worldEnds[0]);
  dc.LineTo(m_worldEnds[1]);
  dc.RestorePen();
}

bool CBarHandlePoint::HitTest(const SPoint& point) const
{
  // The distance is to the segment, so points up to half the width beyond either end also hit.
  return DistancePointToSegment(point, m_worldEnds[0], m_worldEnds[1]) <= m_barWidth / 2.0;
}
