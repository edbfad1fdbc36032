/*
 * Draws world figures, pixel figures and paths on the output device and selects the pens, brushes
 * and modes for them. World coordinates go to the device unchanged and rely on the mapping set
 * there beforehand; figures given in device pixels pass through DrawInPixels, which suspends that
 * mapping around the call. Selections made through ForEachDC reach a separate attribute device
 * too. Without an output device, drawing does nothing and path or state calls return false, zero
 * or an empty region.
 */
#include "core/base/MathUtil.h"
#include "gdi/GdiConstants.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/DrawStyle.h"
#include "geometry/figures/cfCirc.h"
#include "geometry/figures/cfEllip.h"
#include "shapes/SDC.h"

#include <vector>

namespace {
std::vector<POINT> ToPoints(const SPoint* points, std::size_t count)
{
  std::vector<POINT> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    out.push_back({points[i].x, points[i].y});
  return out;
}

// The pen styles of line patterns 1 to 4 have the patterns' numbers; other patterns draw solid
// pens.
UINT PenStyleOfPattern(std::uint16_t pattern)
{
  // Pattern 0 is already PS_SOLID, 3 gives PS_DASHDOT, and 5 falls back to PS_SOLID.
  return pattern <= PS_DASHDOTDOT ? pattern : PS_SOLID;
}
}  // namespace

void SDC::MoveTo(const SPoint& p)
{
  if (m_output)
    m_output->MoveTo(p.x, p.y);
}

void SDC::LineTo(const SPoint& p)
{
  if (m_output)
    m_output->LineTo(p.x, p.y);
}

void SDC::Rectangle(const SRect& r)
{
  if (m_output)
    m_output->Rectangle(r.left, r.top, r.right, r.bottom);
}

void SDC::RoundRect(const SRect& r, int cornerDiameter)
{
  if (m_output)
    m_output->RoundRect(r.left, r.top, r.right, r.bottom, cornerDiameter, cornerDiameter);
}

void SDC::EllipseInRect(const SRect& r)
{
  if (m_output)
    m_output->Ellipse(r.left, r.top, r.right, r.bottom);
}

void SDC::Circle(const cfCirc& circle)
{
  // The circle's bounding box, y up.
  const SPoint centre = circle.Qry_FigureCenter();
  const int radius = RoundToInt(circle.Qry_Radius());
  // A radius that rounds to 0 draws nothing. Centre (100, 50) with radius 20 gives left 80, top
  // 70, right 120, bottom 30.
  if (m_output && radius > 0)
    m_output->Ellipse(centre.x - radius, centre.y + radius, centre.x + radius, centre.y - radius);
}

void SDC::Ellipse(const cfEllip& ellipse)
{
  // The figure traced its outline for this context before asking.
  const SPointArray& outline = ellipse.Qry_OutlinePoints();
  Polygon(outline.GetData(), static_cast<std::size_t>(outline.GetSize()));
}

void SDC::Polyline(const SPoint* points, std::size_t count)
{
  if (m_output)
    m_output->Polyline(ToPoints(points, count));
}

void SDC::Polygon(const SPoint* points, std::size_t count)
{
  if (m_output)
    m_output->Polygon(ToPoints(points, count));
}

void SDC::Polyline(const POINT* devicePoints, std::size_t count)
{
  DrawInPixels([&](CDC& dc) { dc.Polyline({devicePoints, count}); });
}

void SDC::Polygon(const POINT* devicePoints, std::size_t count)
{
  DrawInPixels([&](CDC& dc) { dc.Polygon({devicePoints, count}); });
}

void SDC::SavePen()
{
  // One slot only: a second save before RestorePen replaces the first, so pairs do not nest.
  if (m_output)
    m_savedPen = m_output->GetCurrentPen();
}

void SDC::RestorePen()
{
  if (!m_output || !m_savedPen)
    return;
  // Copied out first, because emptying the slot destroys the pen it holds.
  const CPen pen = *m_savedPen;
  m_savedPen.reset();
  ForEachDC([&pen](CDC& dc) { dc.SelectObject(pen); });
  m_currentPen = nullptr;
}

void SDC::SelectPen(COLORREF colour, int width, bool inPixels, bool flatEnds)
{
  // A pixel width becomes world units because the pen is scaled by the mapping: 2 pixels at 2.5
  // units per pixel give 5.
  const int logicalWidth = inPixels ? RoundToInt(width * m_unitsPerPixel) : width;
  if (!flatEnds) {
    LOGPEN record;
    record.lopnStyle = PS_SOLID;
    record.lopnWidth = {logicalWidth, 0};
    record.lopnColor = colour;
    SelectPenRecord(record);
    return;
  }
  // Square-cut ends need an extended pen, which no record describes: it is made for the call.
  CPen pen;
  if (!pen.CreateExtPen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, logicalWidth, Qry_DisplayColor(colour)))
    return;
  ForEachDC([&pen](CDC& dc) { dc.SelectObject(pen); });
  // This pen is not a cached one, so no current cached pen is reported. The raw colour is kept
  // beside it, while the pen itself got the display form.
  m_currentPen = nullptr;
  m_penColor = colour;
}

void SDC::DeviceRectangle(const RECT& r)
{
  DrawInPixels([&](CDC& dc) { dc.Rectangle(r); });
}

void SDC::DeviceEllipse(const RECT& r)
{
  DrawInPixels([&](CDC& dc) { dc.Ellipse(r); });
}

void SDC::DeviceLine(const POINT& from, const POINT& to)
{
  DrawInPixels([&](CDC& dc) {
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
  });
}

void SDC::DrawInPixels(const std::function<void(CDC&)>& draw)
{
  if (!m_output)
    return;
  // The reset and the restore must stay paired around the drawing, or later world figures would
  // come out in pixels.
  Exec_ResetToText();
  draw(*m_output);
  Exec_RestoreMapping();
}

bool SDC::BeginPath()
{
  return m_output && m_output->BeginPath();
}

bool SDC::EndPath()
{
  return m_output && m_output->EndPath();
}

CRgn SDC::PathToRegion()
{
  return m_output ? m_output->PathToRegion() : CRgn();
}

int SDC::SaveState()
{
  // Zero doubles as the token for "nothing saved", which RestoreState ignores.
  return m_output ? m_output->SaveDC() : 0;
}

void SDC::RestoreState(int token)
{
  if (m_output && token != 0)
    m_output->RestoreDC(token);
}

void SDC::ApplyStyle(const DrawStyle& style)
{
  LOGPEN pen;
  pen.lopnStyle = PenStyleOfPattern(style.linePattern);
  pen.lopnWidth = {style.lineWidth, 0};
  pen.lopnColor = style.lineColour;
  SelectPenRecord(pen);
  // Keeps the pattern itself, even one the pen could only draw solid, for figures that ask through
  // Qry_LinePattern.
  m_penPattern = style.linePattern;
  // A filled style leaves the brush alone, so the one selected earlier stays in force.
  if (style.noFill) {
    LOGBRUSH hollow;
    hollow.lbStyle = BS_HOLLOW;
    SelectBrushRecord(hollow);
  }
  ForEachDC([&style](CDC& dc) {
    dc.SetROP2(style.rasterOperation);
    dc.SetBkMode(style.transparentBackground ? TRANSPARENT : OPAQUE);
  });
}
