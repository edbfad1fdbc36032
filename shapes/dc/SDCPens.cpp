// The current pen and brush of the drawing context as records with raw colours, and the device
// modes and colours the state guard sets.

#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"

// The record returned carries the raw colour while the device's pen has the display colour, so
// handing it to SelectPen does not convert the colour twice. Until there is a current pen, a solid
// one in m_penColor is looked up and selected first, which is why this query is not const.
void SDC::Qry_Pen(PenRecord& record)
{
  if (!m_currentPen) {
    LOGPEN thinnest;
    thinnest.lopnStyle = PS_SOLID;
    thinnest.lopnColor = Qry_DisplayColor(m_penColor);
    if (CPen* pen = m_penCache.Lookup(thinnest)) {
      m_currentPen = pen;
      m_penRecord = thinnest;
      m_penRecord.lopnColor = m_penColor;
      // No colour means the stock null pen on the devices; m_currentPen still holds the cached
      // pen, so its style and width stay known.
      if (m_penColor == kNoColor)
        ForEachDC([](CDC& dc) { dc.SelectStockObject(NULL_PEN); });
      else
        ForEachDC([pen](CDC& dc) { dc.SelectObject(*pen); });
    }
  }
  record.pen = m_currentPen ? m_currentPen->GetLogPen() : LOGPEN{};
  record.pen.lopnColor = m_penColor;
  record.pattern = m_penPattern;
  record.profile = m_penProfile;
  record.dash = m_penDash;
  record.gap = m_penGap;
}

int SDC::Qry_LineWidth() const
{
  return m_currentPen ? m_penRecord.lopnWidth.x : 0;
}

void SDC::SelectPen(const PenRecord& record)
{
  m_penColor = record.pen.lopnColor;
  LOGPEN shown = record.pen;
  shown.lopnColor = Qry_DisplayColor(record.pen.lopnColor);
  // If the cache gives no pen, the devices keep the one they have.
  if (CPen* pen = m_penCache.Lookup(shown)) {
    m_currentPen = pen;
    m_penRecord = record.pen;
    if (record.pen.lopnColor == kNoColor)
      ForEachDC([](CDC& dc) { dc.SelectStockObject(NULL_PEN); });
    else
      ForEachDC([pen](CDC& dc) { dc.SelectObject(*pen); });
  }
  m_penPattern = record.pattern;
  m_penProfile = record.profile;
  m_penDash = record.dash;
  m_penGap = record.gap;
}

void SDC::Qry_Brush(LOGBRUSH& record)
{
  if (!m_currentBrush) {
    LOGBRUSH solid;
    solid.lbStyle = BS_SOLID;
    solid.lbColor = m_brushColor;
    SelectBrushRecord(solid);
    m_brushPattern = 0;
  }
  record = LOGBRUSH{};
  if (m_currentBrush) {
    record.lbStyle = m_currentBrush->Style();
    record.lbHatch = static_cast<DWORD>(m_currentBrush->Hatch());
    // A pattern number other than 0 is reported as BS_PATTERN with the number in lbHatch, in place
    // of the cached brush's own style.
    if (m_brushPattern != 0) {
      record.lbStyle = BS_PATTERN;
      record.lbHatch = static_cast<DWORD>(m_brushPattern);
    }
  }
  record.lbColor = m_brushColor;
}

void SDC::SelectBrush(const LOGBRUSH& record)
{
  SelectBrushRecord(record);
}

CBrush* SDC::Qry_DisplayBrush(const LOGBRUSH& record)
{
  LOGBRUSH shown = record;
  shown.lbColor = Qry_DisplayColor(record.lbColor);
  return m_brushCache.GetBrush(shown);
}

int SDC::Qry_BkMode() const
{
  // 0 is no valid background mode, so it marks a missing output device.
  return m_output ? m_output->GetBkMode() : 0;
}

void SDC::SetBkMode(int mode)
{
  ForEachDC([mode](CDC& dc) { dc.SetBkMode(mode); });
}

int SDC::Qry_Rop2() const
{
  return m_output ? m_output->GetROP2() : 0;
}

void SDC::SetRop2(int rop)
{
  ForEachDC([rop](CDC& dc) { dc.SetROP2(rop); });
}

// m_foreColor keeps the raw colour, while the devices' text colour gets its display form.
void SDC::SetForegroundColor(COLORREF color)
{
  m_foreColor = color;
  const COLORREF shown = Qry_DisplayColor(color);
  ForEachDC([shown](CDC& dc) { dc.SetTextColor(shown); });
}
