// The printing of the tiles: one sheet per tile, with labels, trim marks, the scale description
// and border lines around the joined picture.

#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CFont.h"
#include "gdi/objects/CRgn.h"
#include "measure/printing/kPrintToScaleEngine.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {
constexpr UINT kScaleString = 5696;       // "Scale: "
constexpr UINT kSheetLabelString = 5832;  // "Page %d of %d     Row %d, Column %d"
constexpr int kColourPrint = 2;
constexpr int kMonochromePrint = 3;
constexpr std::size_t kLongestFace = 31;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// The label text with the four numbers in its "%d" places in order; a place of any other kind is
// left as it is, so a translated text never reads an argument it was not given.
std::string SheetLabel(int sheet, int sheets, int row, int column)
{
  std::string text = LoadResString(kSheetLabelString);
  const int values[] = {sheet, sheets, row, column};
  std::size_t at = 0;
  for (const int value : values) {
    at = text.find("%d", at);
    if (at == std::string::npos)
      break;
    const std::string number = std::to_string(value);
    text.replace(at, 2, number);
    at += number.size();
  }
  return text;
}

std::string LabelFace()
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::string fallback = globals ? globals->GetGdiObjects().typeFaceShapes : std::string("Arial");
  return IniReadString("Fonts", "SymbolNameTypeFace", fallback).substr(0, kLongestFace);
}
}  // namespace

int kPrintToScaleEngine::Print()
{
  m_refusingPrinter.clear();
  m_printRefusal.clear();
  const std::unique_ptr<PrinterDC> printer = OpenPrinter();
  if (!printer) {
    m_refusingPrinter = m_variant.printer ? m_variant.printer->printer : std::string();
    m_printRefusal = "no printer";
    return 0;
  }
  CDC& dc = printer->Dc();
  // Columns and rows are at least 1 and a listed scale needs at most 25 x 25 sheets.
  const int sheets = static_cast<int>(
      std::min<std::int64_t>(std::int64_t{m_columns} * m_rows, std::numeric_limits<std::int16_t>::max()));
  for (int index = 0; index < sheets; ++index) {
    PrintTile(dc, 1.0, m_printable, m_drawingArea, index);
    PrintSheetTexts(dc, index, sheets);
    dc.EndPage();
  }
  if (printer->SubmitJob(m_jobName))
    return sheets;
  m_refusingPrinter = printer->Printer();
  m_printRefusal = printer->Refusal();
  return 0;
}

void kPrintToScaleEngine::PrintSheetTexts(CDC& dc, int index, int sheets)
{
  const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  CFont font;
  if (!font.CreateFont(-MulDiv(7, dpiY, 72), 0, 0, 0, FW_DONTCARE, false, false, false, LabelFace()))
    return;
  const int saved = dc.SaveDC();
  dc.SelectObject(font);
  dc.SelectStockObject(BLACK_PEN);
  dc.SetBkMode(TRANSPARENT);
  // 5 points between the printable area and the texts.
  const int gap = MulDiv(5, dpiY, 72);
  const int column = index % m_columns;
  const int row = index / m_columns;
  if (sheets >= 2) {
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int x = column == 0 ? m_printable.left : m_drawingArea.left + gap;
    dc.TextOut(x, m_printable.bottom + gap, SheetLabel(index + 1, sheets, row + 1, column + 1));
    if (m_trimMarks) {
      // 20 points outward from the printable edges, where this sheet meets its neighbour.
      const int stroke = MulDiv(20, dpiY, 72);
      if (row > 0) {
        dc.MoveTo(m_printable.left, m_drawingArea.top);
        dc.LineTo(m_printable.left - stroke, m_drawingArea.top);
        dc.MoveTo(m_printable.right, m_drawingArea.top);
        dc.LineTo(m_printable.right + stroke, m_drawingArea.top);
      }
      if (column > 0) {
        dc.MoveTo(m_drawingArea.left, m_printable.top);
        dc.LineTo(m_drawingArea.left, m_printable.top - stroke);
        dc.MoveTo(m_drawingArea.left, m_printable.bottom);
        dc.LineTo(m_drawingArea.left, m_printable.bottom + stroke);
      }
    }
  }
  if (index == sheets - 1 && m_scaleDescription) {
    const std::string text = m_jobName + "     " + LoadResString(kScaleString) + m_drawing.Qry_Scale().Qry_ScaleText();
    if (m_border) {
      dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
      dc.TextOut(m_printable.right - gap, m_printable.bottom - gap, text);
    } else {
      dc.SetTextAlign(TA_RIGHT | TA_TOP);
      dc.TextOut(m_printable.right, m_printable.bottom + gap, text);
    }
  }
  dc.RestoreDC(saved);
}

void kPrintToScaleEngine::PrintTile(CDC& dc, double zoom, const RECT& printable, const RECT& drawingArea, int index)
{
  if (m_extent.IsEmpty() || m_columns < 1)
    return;
  const int saved = dc.SaveDC();
  const int row = index / m_columns;
  const int column = index % m_columns;
  {
    SDC sdc(&dc, m_drawing.Qry_Scale(), true);
    // The tile's corner: the grid's corner moved by whole tiles (64 bits: count x width).
    const std::int64_t left = m_tileArea.left + std::int64_t{column} * m_tileWidth;
    const std::int64_t top = m_tileArea.top - std::int64_t{row} * m_tileHeight;
    const SRect tile(SaturateCoordinate(left), SaturateCoordinate(top), SaturateCoordinate(left + m_tileWidth),
                     SaturateCoordinate(top - m_tileHeight));
    // The mapping holds a zoom above 1,000,000 to 1.
    sdc.Exec_SetMappingAtZoom(drawingArea, zoom, tile.Qry_Center());
    CRgn clip;
    clip.CreateRectRgnIndirect(drawingArea);
    dc.SelectClipRgn(&clip);
    m_drawing.Exec_RenderToDC(sdc, m_monochrome ? kMonochromePrint : kColourPrint);
    dc.SelectClipRgn(nullptr);
    if (m_border) {
      const SRect outer = sdc.DeviceToWorld(printable);
      const SRect inner = sdc.DeviceToWorld(drawingArea);
      const bool firstColumn = column == 0;
      const bool firstRow = row == 0;
      const bool lastColumn = column == m_columns - 1;
      const bool lastRow = row == m_rows - 1;
      const std::int32_t x0 = firstColumn ? outer.left : inner.left;
      const std::int32_t y0 = firstRow ? outer.top : inner.top;
      const std::int32_t x1 = lastColumn ? outer.right : inner.right;
      const std::int32_t y1 = lastRow ? outer.bottom : inner.bottom;
      // Each edge a straight line shape: solid black of the border width, no fill.
      const auto line = [this, &sdc](std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
        kLnWrap edge(SPoint(ax, ay), SPoint(bx, by), false, SPoint());
        edge.Qry_Style().SetProfile(static_cast<WORD>(std::max<std::int16_t>(m_borderWidth, 0)));
        edge.Qry_Style().SetLineColor(kBlack, std::int16_t{0});
        edge.Qry_Style().ClearFill();
        edge.Draw(sdc);
      };
      if (firstRow)
        line(x0, y0, x1, y0);
      if (lastRow)
        line(x0, y1, x1, y1);
      if (firstColumn)
        line(x0, y0, x0, y1);
      if (lastColumn)
        line(x1, y0, x1, y1);
    }
  }
  dc.RestoreDC(saved);
}

PrintPreviewLayout kPrintToScaleEngine::Qry_PreviewLayout(const RECT& preview, int gap) const
{
  PrintPreviewLayout layout;
  if (m_physicalWidth <= 0 || m_physicalHeight <= 0 || m_columns < 1 || m_rows < 1 ||
      m_drawingArea.right <= m_drawingArea.left || m_drawingArea.bottom <= m_drawingArea.top)
    return layout;
  // The rectangle less the gap on each side, then the room left for the sheets once the gaps between
  // them are taken (64 bits: counts times pixels).
  const RECT inside{preview.left + gap, preview.top + gap, preview.right - gap, preview.bottom - gap};
  const std::int64_t availableWidth = std::int64_t{inside.right} - inside.left - std::int64_t{m_columns - 1} * gap;
  const std::int64_t availableHeight = std::int64_t{inside.bottom} - inside.top - std::int64_t{m_rows - 1} * gap;
  if (availableWidth <= 0 || availableHeight <= 0)
    return layout;
  layout.availableWidth = availableWidth;
  layout.availableHeight = availableHeight;
  // The whole grid's proportion of width to height, from the printer's physical sheet.
  const double proportion =
      (static_cast<double>(m_physicalWidth) * m_columns) / (static_cast<double>(m_physicalHeight) * m_rows);
  // The sheets take their size from the side that runs out first.
  std::int64_t sheetWidth = 0;
  std::int64_t sheetHeight = 0;
  if (static_cast<double>(availableHeight) < std::ceil(availableWidth / proportion)) {
    sheetHeight = availableHeight / m_rows;
    sheetWidth = static_cast<std::int64_t>(std::floor(availableHeight * proportion / m_columns));
  } else {
    sheetWidth = availableWidth / m_columns;
    sheetHeight = static_cast<std::int64_t>(std::floor(availableWidth / proportion / m_rows));
  }
  // Margins and the border inset scaled from printer pixels to preview pixels, truncated.
  const double perPrinterX = static_cast<double>(sheetWidth) * m_dpiX / m_physicalWidth;
  const double perPrinterY = static_cast<double>(sheetHeight) * m_dpiY / m_physicalHeight;
  layout.leftMargin = static_cast<std::int64_t>(perPrinterX * m_leftMargin);
  layout.rightMargin = static_cast<std::int64_t>(perPrinterX * m_rightMargin);
  layout.topMargin = static_cast<std::int64_t>(perPrinterY * m_topMargin);
  layout.bottomMargin = static_cast<std::int64_t>(perPrinterY * m_bottomMargin);
  const double insetInches = !m_border ? 0.0 : m_variant.quarterInchInset ? 0.25 : 0.2;
  layout.inset = static_cast<std::int64_t>(perPrinterX * insetInches);
  // The room the whole tile area is fitted into: the sheets without their margins and insets.
  layout.fitWidth = availableWidth - (2 * layout.inset + layout.leftMargin + layout.rightMargin) * m_columns;
  layout.fitHeight = availableHeight - (layout.topMargin + layout.bottomMargin + 2 * layout.inset) * m_rows;
  const int sheets = m_columns * m_rows;
  layout.sheets.reserve(static_cast<std::size_t>(sheets));
  for (int index = 0; index < sheets; ++index) {
    // Row by row: the sheet's corner moved by whole sheets and gaps.
    const std::int64_t x = inside.left + (index % m_columns) * (sheetWidth + gap);
    const std::int64_t y = inside.top + (index / m_columns) * (sheetHeight + gap);
    layout.sheets.push_back(RECT{SaturateCoordinate(x), SaturateCoordinate(y), SaturateCoordinate(x + sheetWidth),
                                 SaturateCoordinate(y + sheetHeight)});
  }
  return layout;
}

void kPrintToScaleEngine::DrawPreview(CDC& dc, const RECT& preview, int gap)
{
  const PrintPreviewLayout layout = Qry_PreviewLayout(preview, gap);
  for (const RECT& sheet : layout.sheets)
    dc.FillSolidRect(sheet, kWhite);
  if (layout.sheets.empty() || m_extent.IsEmpty())
    return;
  // The zoom that fits the whole tile area into the sheets' drawing areas put together.
  double zoom = 1.0;
  if (layout.fitWidth > 0 && layout.fitHeight > 0) {
    SDC sdc(&dc, m_drawing.Qry_Scale(), true);
    sdc.Exec_FitRect(RECT{0, 0, SaturateCoordinate(layout.fitWidth), SaturateCoordinate(layout.fitHeight)}, m_tileArea,
                     0);
    zoom = sdc.Qry_Zoom();
  }
  for (std::size_t index = 0; index < layout.sheets.size(); ++index) {
    const RECT& sheet = layout.sheets[index];
    const RECT outer{
        SaturateCoordinate(sheet.left + layout.leftMargin), SaturateCoordinate(sheet.top + layout.topMargin),
        SaturateCoordinate(sheet.right - layout.rightMargin), SaturateCoordinate(sheet.bottom - layout.bottomMargin)};
    const RECT inner{SaturateCoordinate(outer.left + layout.inset), SaturateCoordinate(outer.top + layout.inset),
                     SaturateCoordinate(outer.right - layout.inset), SaturateCoordinate(outer.bottom - layout.inset)};
    PrintTile(dc, zoom, outer, inner, static_cast<int>(index));
  }
}
