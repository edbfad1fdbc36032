/*
 * Draws shapes, lines and paths on the output context and manages its pen and clip region.
 * Rectangles, round rectangles and ellipses go out in logical units, while the point-array and
 * Device calls pass through DrawInPixels, which suspends the mapping around them. Without an
 * output context the drawing calls do nothing.
 */
#include "core/base/MathUtil.h"
#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"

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
  if (m_output)
    m_savedPen = m_output->GetCurrentPen();
}

void SDC::RestorePen()
{
  if (!m_output || !m_savedPen)
    return;
  // The copy keeps the pen available after the saved slot is emptied, so one save serves one
  // restore.
  const CPen pen = *m_savedPen;
  m_savedPen.reset();
  ForEachDC([&pen](CDC& dc) { dc.SelectObject(pen); });
  // With no current pen noted, the next SelectPenRecord selects its pen even if the cache returns
  // the same one as before.
  m_currentPen = nullptr;
}

void SDC::SelectPen(COLORREF colour, int width, bool inPixels, bool flatEnds)
{
  // A width of 2 pixels at 15 units per pixel becomes 30 logical units.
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

void SDC::DevicePixel(const POINT& point, COLORREF colour)
{
  DrawInPixels([&](CDC& dc) { dc.SetPixel(point.x, point.y, colour); });
}

// The callback's coordinates count as pixels only between the reset and the restore, so it must
// finish all its drawing before it returns.
void SDC::DrawInPixels(const std::function<void(CDC&)>& draw)
{
  if (!m_output)
    return;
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

// The returned token belongs to Exec_RestoreClip, which brings back the whole saved state and not
// just the clip; 0 means that nothing was saved.
int SDC::Exec_ClipToRegion(const CRgn& region)
{
  if (!m_output)
    return 0;
  const int saved = m_output->SaveDC();
  m_output->SelectClipRgn(&region);
  return saved;
}

void SDC::Exec_RestoreClip(int token)
{
  if (m_output && token != 0)
    m_output->RestoreDC(token);
}
