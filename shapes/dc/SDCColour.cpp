/*
 * Maps requested colours to the ones the device shows under the current gray mode, and selects
 * pens, brushes and background colours with the mapped result. The context stores the raw colours
 * and records and derives the shown ones from them, so a mode change can map again from the
 * originals without greying twice. SetGrayMode therefore stores the mode first, then refreshes the
 * device contexts and reselects a pen or brush whose shown colour has changed.
 */
#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"

namespace {
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kDarkGrey = 0x808080;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr int kDarkestLightLuminance = 128;
constexpr int kDarkestLightSum = 382;

// The colour as a device object keeps it, without the palette-relative flag.
COLORREF Plain(COLORREF color)
{
  return color & 0x00FFFFFF;
}
}  // namespace

COLORREF SDC::Qry_DisplayColor(COLORREF color) const
{
  if (m_grayMode == kGrayMonochrome || m_grayMode == kGrayAlways)
    return Qry_MonoColor(color);
  if (m_grayMode == kGrayInactive && m_grayInactiveLayers && !m_formEntryFlag) {
    if (color == kBlack)
      return kDarkGrey;
    if (color == kWhite || color == kNoColor)
      return color;
    // Luminance in integer arithmetic, red in the low byte.
    const int luminance = (30 * GetRValue(color) + 59 * GetGValue(color) + 11 * GetBValue(color)) / 100;
    if (luminance <= kDarkestLightLuminance)
      return kDarkGrey;
    const COLORREF nearest = m_attrib ? m_attrib->GetNearestColor(RGB(luminance, luminance, luminance)) : 0;
    return nearest == 0 ? kDarkGrey : nearest;
  }
  return kPaletteRelative | Plain(color);
}

COLORREF SDC::Qry_MonoColor(COLORREF color) const
{
  if (color == kBlack || color == kWhite || color == kNoColor)
    return color;
  const int colours = m_attrib ? m_attrib->GetDeviceCaps(NUMCOLORS) : 0;
  // The monochrome mode keeps colours on a device that reports -1 or more than two of them;
  // without an attribute context the count is 0 and the colour is reduced to a grey.
  if (m_grayMode != kGrayAlways && (colours == -1 || colours > 2))
    return color;
  const int sum = GetRValue(color) + GetGValue(color) + GetBValue(color);
  return sum < kDarkestLightSum ? kDarkGrey : kLightGrey;
}

COLORREF SDC::Qry_TextDisplayColor() const
{
  const COLORREF shown = Qry_DisplayColor(m_textColor);
  if (!m_grayInactiveLayers || m_grayMode != kGrayInactive || m_formEntryFlag || shown == m_textColor)
    return shown;
  // Greyed text on a background of the same grey would vanish.
  const COLORREF background = m_textBkColor == kNoColor ? m_brushColor : m_textBkColor;
  // Black text over a 0x808080 background: both map to dark grey, so the text switches to light
  // grey.
  if (shown != Qry_DisplayColor(background))
    return shown;
  return shown == kDarkGrey ? kLightGrey : kDarkGrey;
}

COLORREF SDC::SetBkColor(COLORREF color)
{
  const COLORREF previous = m_bkColor;
  m_bkColor = color;
  const COLORREF shown = Qry_DisplayColor(color);
  ForEachDC([shown](CDC& dc) { dc.SetBkColor(shown); });
  return previous;
}

COLORREF SDC::SetTextColor(COLORREF color)
{
  return std::exchange(m_textColor, color);
}

COLORREF SDC::SetTextBkColor(COLORREF color)
{
  return std::exchange(m_textBkColor, color);
}

void SDC::SetGrayMode(int mode)
{
  if (mode == m_grayMode)
    return;
  m_grayMode = mode;
  const COLORREF background = Qry_DisplayColor(m_bkColor);
  const COLORREF foreground = Qry_DisplayColor(m_foreColor);
  ForEachDC([&](CDC& dc) {
    dc.SetBkColor(background);
    dc.SetTextColor(foreground);
  });
  // A null current pen means that the selected pen came from no record, so there is nothing to map
  // again.
  if (m_currentPen && m_currentPen->Color() != Plain(Qry_DisplayColor(m_penColor)))
    SelectPenRecord(m_penRecord);
  if (m_currentBrush && m_currentBrush->Color() != Plain(Qry_DisplayColor(m_brushColor)))
    SelectBrushRecord(m_brushRecord);
}

bool SDC::SelectPenRecord(const LOGPEN& raw)
{
  LOGPEN shown = raw;
  shown.lopnColor = Qry_DisplayColor(raw.lopnColor);
  CPen* pen = m_penCache.Lookup(shown);
  // A failed lookup returns before any member changes, so the record still describes the pen that
  // is selected.
  if (!pen)
    return false;
  if (pen != m_currentPen)
    ForEachDC([pen](CDC& dc) { dc.SelectObject(*pen); });
  m_currentPen = pen;
  m_penRecord = raw;
  m_penColor = raw.lopnColor;
  return true;
}

bool SDC::SelectBrushRecord(const LOGBRUSH& raw)
{
  LOGBRUSH shown = raw;
  shown.lbColor = Qry_DisplayColor(raw.lbColor);
  CBrush* brush = m_brushCache.GetBrush(shown);
  if (!brush || brush == m_currentBrush)
    return brush != nullptr;
  ForEachDC([brush](CDC& dc) { dc.SelectObject(*brush); });
  // The replaced brush is released once the new one is selected.
  m_brushCache.ReleaseBrush(m_currentBrush);
  m_currentBrush = brush;
  m_brushRecord = raw;
  m_brushColor = raw.lbColor;
  // For a pattern brush lbHatch carries the pattern's handle rather than a hatch style; 0 marks
  // every other brush.
  m_brushPattern = raw.lbStyle == BS_PATTERN ? static_cast<std::int32_t>(raw.lbHatch) : 0;
  return true;
}
