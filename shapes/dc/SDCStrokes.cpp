// Lines, polylines and polygons in world units. The device draws the dash styles of one-pixel pens
// itself; the context strokes the pattern of wider pens, so that a dashed outline keeps its rhythm
// at every zoom and around every corner.

#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/DashWalk.h"
#include "shapes/dc/SDC.h"

#include <vector>

namespace {
constexpr std::uint16_t kLastCosmeticPattern = 4;

std::vector<POINT> StrokePoints(const std::vector<SPoint>& points)
{
  std::vector<POINT> out;
  out.reserve(points.size());
  for (const SPoint& p : points)
    out.push_back({p.x, p.y});
  return out;
}

std::vector<POINT> StrokePoints(const SPoint* points, std::size_t count)
{
  return StrokePoints(std::vector<SPoint>(points, points + count));
}
}  // namespace

void SDC::MoveTo(const SPoint& p)
{
  MoveTo(p.x, p.y);
}

void SDC::LineTo(const SPoint& p)
{
  LineTo(p.x, p.y);
}

void SDC::Polyline(const SPoint* points, std::size_t count)
{
  Exec_Polyline(points, count);
}

void SDC::Polygon(const SPoint* points, std::size_t count)
{
  Exec_Polygon(points, count);
}

void SDC::MoveTo(int x, int y)
{
  ForEachDC([x, y](CDC& dc) { dc.MoveTo(x, y); });
}

bool SDC::PatternedByContext(bool lineTo) const
{
  if (lineTo)
    return m_penPattern != 0 && (m_penProfile != 0 || m_penPattern > kLastCosmeticPattern);
  const int width = m_currentPen ? m_penRecord.lopnWidth.x : 0;
  return (width != 0 && m_penPattern != 0) || m_penPattern > kLastCosmeticPattern;
}

BOOL SDC::DeviceLineTo(int x, int y)
{
  BOOL result = 0;
  ForEachDC([&](CDC& dc) {
    const bool drawn = dc.LineTo(x, y);
    if (&dc == m_output)
      result = drawn ? 1 : 0;
  });
  return result;
}

BOOL SDC::LineTo(int x, int y)
{
  if (!m_output)
    return 0;
  if (!PatternedByContext(true))
    return DeviceLineTo(x, y);
  DashWalk walk(DashLengths(m_penPattern, m_penProfile, m_penDash, m_penGap));
  if (walk.Qry_Empty())
    return 1;
  const POINT from = m_attrib->GetCurrentPosition();
  if (!walk.Qry_Advances()) {
    // A pattern of zero lengths would never move along the line: it is drawn solid.
    DrawWithTemporaryPen({from, POINT{x, y}}, PS_SOLID, Qry_DisplayColor(m_penColor), false);
    MoveTo(x, y);
    return 1;
  }
  walk.Walk(SPoint(from.x, from.y), SPoint(x, y));
  walk.Append(SPoint(x, y));
  // An opaque background paints the gaps in the background colour under the dashes.
  if (m_output->GetBkMode() == OPAQUE)
    DrawWithTemporaryPen(StrokePoints(walk.Qry_Points()), PS_SOLID, m_output->GetBkColor(), false);
  DrawPieces(walk.Qry_Points(), false);
  return 1;
}

void SDC::DrawPieces(const std::vector<SPoint>& points, bool skipEmpty)
{
  for (std::size_t k = 1; k < points.size(); k += 2) {
    if (skipEmpty && points[k - 1] == points[k])
      continue;
    MoveTo(points[k - 1].x, points[k - 1].y);
    DeviceLineTo(points[k].x, points[k].y);
  }
}

void SDC::DrawWithTemporaryPen(const std::vector<POINT>& points, UINT style, COLORREF displayColour, bool polygon)
{
  PenRecord current;
  Qry_Pen(current);
  CPen pen;
  if (!pen.CreatePen(style, style == PS_NULL ? 0 : current.pen.lopnWidth.x, displayColour))
    return;
  const CPen previous = m_output->SelectObject(pen);
  if (polygon)
    m_output->Polygon(points);
  else
    m_output->Polyline(points);
  m_output->SelectObject(previous);
}

BOOL SDC::Exec_Polyline(const SPoint* points, std::size_t count)
{
  if (!m_output)
    return 0;
  const bool patterned = PatternedByContext(false);
  if (!patterned && m_penPattern == 0 && m_output->GetROP2() == R2_COPYPEN) {
    if (count == 0)
      return 1;
    MoveTo(points[0].x, points[0].y);
    for (std::size_t k = 0; k < count; ++k)
      DeviceLineTo(points[k].x, points[k].y);
    return 1;
  }
  if (!patterned)
    return m_output->Polyline(StrokePoints(points, count)) ? 1 : 0;
  return DrawPatterned(points, count, false);
}

BOOL SDC::Exec_Polygon(const SPoint* points, std::size_t count)
{
  if (!m_output)
    return 0;
  if (!PatternedByContext(false))
    return m_output->Polygon(StrokePoints(points, count)) ? 1 : 0;
  return DrawPatterned(points, count, true);
}

BOOL SDC::DrawPatterned(const SPoint* points, std::size_t count, bool closed)
{
  DashWalk walk(DashLengths(m_penPattern, m_penProfile, m_penDash, m_penGap));
  if (walk.Qry_Empty() || count == 0)
    return 1;
  LOGBRUSH brush;
  Qry_Brush(brush);
  const bool opaque = m_output->GetBkMode() == OPAQUE;
  if (!walk.Qry_Advances()) {
    // A pattern of zero lengths would never move along the outline: it is drawn solid.
    DrawWithTemporaryPen(StrokePoints(points, count), PS_SOLID, Qry_DisplayColor(m_penColor), closed);
    return 1;
  }
  for (std::size_t k = 1; k < count; ++k) {
    walk.Walk(points[k - 1], points[k]);
    walk.Append(points[k]);
    walk.Append(points[k]);
  }
  if (closed) {
    walk.Walk(points[count - 1], points[0]);
    walk.Append(points[0]);
  }
  const std::vector<POINT> outline = StrokePoints(walk.Qry_Points());
  if (closed && (brush.lbStyle != BS_HOLLOW || opaque)) {
    // Fills the interior with the brush; an opaque background also paints the pattern's gaps.
    if (opaque)
      DrawWithTemporaryPen(outline, PS_SOLID, m_output->GetBkColor(), true);
    else
      DrawWithTemporaryPen(outline, PS_NULL, 0, true);
  } else if (!closed && opaque) {
    DrawWithTemporaryPen(outline, PS_SOLID, m_output->GetBkColor(), false);
  }
  DrawPieces(walk.Qry_Points(), true);
  return 1;
}
