#include "measure/printing/kPrintToScaleEngine.h"

#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/PrintFit.h"
#include "measure/printing/MarginInches.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "shapes/dc/DCPrintDevice.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace {
constexpr int kLargestGrid = 25;
constexpr std::int32_t kSmallestScale = 36;
constexpr std::int32_t kLargestListedScale = 360;
constexpr double kTwipsPerInch = 1440.0;
constexpr UINT kProcessingString = 5450;  // "Processing..."
constexpr UINT kOnePageString = 5830;     // "Fit to 1 page"
constexpr UINT kPagesString = 5831;       // "Fit to %1 pages"
constexpr int kProgressEnd = 75;
constexpr auto kProgressDelay = std::chrono::milliseconds(1500);
constexpr UINT kMetreWord = 5863;       // "m"
constexpr UINT kCentimetreWord = 5865;  // "cm"
constexpr UINT kInchWord = 5870;        // "inch"
constexpr UINT kFeetWord = 5875;        // "feet"
// The standard scales the interactive job offers, imperial and metric.
constexpr std::int32_t kStandardImperial[] = {36, 60, 72, 96, 120, 144, 240, 360, 600};
constexpr std::int32_t kStandardMetric[] = {25, 50, 100, 150, 200, 250, 300, 350, 400};

// Sheets across (or down) for a painted length in logical units on a sheet `page` inches long:
// at least 1, so a picture without width or height still prints on one sheet.
int SheetsFor(const kDgmScale& scale, std::int32_t logical, double page)
{
  if (page <= 0)
    return 1;
  // Twips of the length, then inches, then whole sheets rounded up.
  const double inches = scale.LogicalToTwips(logical) / kTwipsPerInch;
  const double sheets = std::ceil(inches / page);
  return std::clamp(TruncateToInt(sheets), 1, std::numeric_limits<int>::max());
}

// The progress of a long scale-list build: a wait cursor throughout, the dialog only once the build
// has lasted 1.5 seconds by the given clock.
class ScaleListProgress {
public:
  ScaleListProgress(bool shown, PrintToScaleVariant::Clock clock)
      : m_shown(shown), m_busy(shown), m_clock(std::move(clock)), m_start(m_clock())
  {}

  void Step()
  {
    if (!m_shown)
      return;
    if (!m_dialog && !m_asked && m_clock() - m_start > kProgressDelay) {
      m_asked = true;
      m_dialog = CreateProgressDialog(nullptr, kProcessingString);
      if (m_dialog) {
        m_dialog->SetRange(1, kProgressEnd);
        m_dialog->SetStep(1);
        m_dialog->HideCancel();
      }
    }
    if (m_dialog)
      m_dialog->StepIt();
  }

private:
  bool m_shown;
  bool m_asked = false;
  ScopedBusyIndicator m_busy;
  PrintToScaleVariant::Clock m_clock;
  std::chrono::steady_clock::time_point m_start;
  std::unique_ptr<IProgressDialog> m_dialog;
};

// The text of a standard scale: "1 inch = 10 feet", "1 cm = 2.5 m".
std::string StandardScaleText(std::int32_t scale, bool metric)
{
  std::string number;
  if (!metric)
    number = std::to_string(scale / 12);
  else if (scale % 100 == 0)
    number = std::to_string(scale / 100);
  else
    number = FormatFixed(scale / 100.0, scale % 10 == 0 ? 1 : 2);
  return "1 " + LoadResString(metric ? kCentimetreWord : kInchWord) + " = " + number + " " +
         LoadResString(metric ? kMetreWord : kFeetWord);
}
}  // namespace

kPrintToScaleEngine::kPrintToScaleEngine(kDrawing& drawing, std::string jobName, const std::string& left,
                                         const std::string& top, const std::string& right, const std::string& bottom,
                                         WORD options, PrintToScaleVariant variant)
    : m_drawing(drawing),
      m_jobName(std::move(jobName)),
      m_quiet((options & kQuiet) != 0),
      m_border((options & kBorder) != 0),
      m_monochrome((options & kMonochrome) != 0),
      m_scaleDescription((options & kScaleDescription) != 0),
      m_trimMarks((options & kTrimMarks) != 0),
      m_metric(GetUnitTypeSetting() == 1),
      m_variant(std::move(variant))
{
  if (!m_variant.clock)
    m_variant.clock = PrintToScaleVariant().clock;
  m_drawing.Exec_ApplyTextSize();
  ParseMargins(left, top, right, bottom, m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin);
  CalcTiles();
  BuildScaleFactors();
}

void kPrintToScaleEngine::ParseMargins(const std::string& left, const std::string& top, const std::string& right,
                                       const std::string& bottom, double& leftInches, double& topInches,
                                       double& rightInches, double& bottomInches)
{
  leftInches = MarginInches(left);
  topInches = MarginInches(top);
  rightInches = MarginInches(right);
  bottomInches = MarginInches(bottom);
}

kDgmScale kPrintToScaleEngine::ScaleFor(std::int32_t scale, bool metric, const kDgmScale& current)
{
  const std::int32_t worldUnit = metric ? kDgmScale::kMetre : kDgmScale::kFoot;
  // The same logical units per metre in the new world unit, held to a usable 16-bit resolution.
  const double resolution = current.Qry_Resolution() * kDgmScale::MetersPerUnit(worldUnit) /
                            kDgmScale::MetersPerUnit(current.Qry_WorldUnit());
  const auto converted = static_cast<std::int16_t>(
      std::clamp(RoundToInt(resolution), 1, static_cast<int>(std::numeric_limits<std::int16_t>::max())));
  return kDgmScale(metric ? kDgmScale::kPageCentimetre : kDgmScale::kPageInch, worldUnit,
                   scale / (metric ? 100.0 : 12.0), converted);
}

std::vector<PrintScaleChoice> kPrintToScaleEngine::Qry_ScaleChoices() const
{
  std::vector<PrintScaleChoice> choices;
  choices.reserve(m_scaleList.size());
  for (const kScaleFactor& factor : m_scaleList)
    choices.push_back({factor.scale, factor.columns, factor.rows});
  return choices;
}

void kPrintToScaleEngine::MeasureAreas(CDC& printer)
{
  DCPrintDevice device(printer);
  m_printable = CalcPrintableRect(device, m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin);
  m_drawingArea = m_printable;
  const int dpiX = std::max(1, printer.GetDeviceCaps(LOGPIXELSX));
  const int dpiY = std::max(1, printer.GetDeviceCaps(LOGPIXELSY));
  m_dpiX = dpiX;
  m_dpiY = dpiY;
  m_physicalWidth = printer.GetDeviceCaps(PHYSICALWIDTH);
  m_physicalHeight = printer.GetDeviceCaps(PHYSICALHEIGHT);
  if (m_border) {
    // 0.2 inch (the interactive job's 0.25) on each side in whole device pixels.
    const int insetX = m_variant.quarterInchInset ? dpiX / 4 : dpiX * 2 / 10;
    const int insetY = m_variant.quarterInchInset ? dpiY / 4 : dpiY * 2 / 10;
    m_drawingArea = RECT{m_printable.left + insetX, m_printable.top + insetY, m_printable.right - insetX,
                         m_printable.bottom - insetY};
  }
  m_pageWidth = static_cast<double>(m_drawingArea.right - m_drawingArea.left) / dpiX;
  m_pageHeight = static_cast<double>(m_drawingArea.bottom - m_drawingArea.top) / dpiY;
}

SRect kPrintToScaleEngine::GrowToTiles(const SRect& extent, int columns, int rows, std::int32_t tileWidth,
                                       std::int32_t tileHeight)
{
  // The grid's size in 64 bits: a product of two 32-bit values.
  const std::int64_t gridWidth = std::int64_t{columns} * tileWidth;
  const std::int64_t gridHeight = std::int64_t{rows} * tileHeight;
  // Half the room the grid adds on each axis, truncated toward zero as integer division does.
  const std::int64_t dx = (gridWidth - (std::int64_t{extent.right} - extent.left)) / 2;
  const std::int64_t dy = (gridHeight - (std::int64_t{extent.top} - extent.bottom)) / 2;
  // Each edge moved outward by that half (y grows upwards: the top rises, the bottom falls).
  return SRect(SaturateCoordinate(extent.left - dx), SaturateCoordinate(extent.top + dy),
               SaturateCoordinate(extent.right + dx), SaturateCoordinate(extent.bottom - dy));
}

std::unique_ptr<PrinterDC> kPrintToScaleEngine::OpenPrinter() const
{
  return m_variant.printer ? CreatePrinterDC(*m_variant.printer) : CreateDefaultPrinterDC();
}

void kPrintToScaleEngine::CalcTiles()
{
  m_columns = 1;
  m_rows = 1;
  m_extent = SRect();
  const std::unique_ptr<PrinterDC> printer = OpenPrinter();
  if (!printer)
    return;
  CDC& dc = printer->Dc();
  MeasureAreas(dc);
  const int saved = dc.SaveDC();
  m_extent = m_drawing.Qry_Bounds();
  if (m_extent.IsEmpty()) {
    m_tileWidth = 0;
    m_tileHeight = 0;
    m_borderWidth = 0;
  } else {
    SDC sdc(&dc, m_drawing.Qry_Scale(), true);
    sdc.Exec_SetMappingAtZoom(m_drawingArea, 1.0, m_extent.Qry_Center());
    m_drawing.Qry_PaintBounds(m_extent, sdc);
    const kDgmScale& scale = m_drawing.Qry_Scale();
    m_columns = SheetsFor(scale, m_extent.Width(), m_pageWidth);
    m_rows = SheetsFor(scale, m_extent.Height(), m_pageHeight);
    // One sheet's drawing area in whole twips, then in logical units.
    m_tileHeight = scale.TwipsToLogical(TruncateToInt(m_pageHeight * kTwipsPerInch));
    m_tileWidth = scale.TwipsToLogical(TruncateToInt(m_pageWidth * kTwipsPerInch));
    // 1/64 inch: device pixels of it times logical units per pixel.
    const double borderPixels = dc.GetDeviceCaps(LOGPIXELSX) / 64.0;
    m_borderWidth = static_cast<std::int16_t>(std::clamp(TruncateToInt(borderPixels * sdc.Qry_WorldUnitsPerPixel()), 0,
                                                         static_cast<int>(std::numeric_limits<std::int16_t>::max())));
    m_tileArea = GrowToTiles(m_extent, m_columns, m_rows, m_tileWidth, m_tileHeight);
  }
  dc.RestoreDC(saved);
}

void kPrintToScaleEngine::BuildScaleFactors()
{
  m_scaleList.clear();
  const int gridMax = std::clamp(IniReadInt("PrintToScale", "GridMax", 10), 1, kLargestGrid);
  m_minScale = kSmallestScale;
  m_maxScale = kLargestListedScale;
  const SRect extent = m_drawing.Qry_Bounds();
  const std::unique_ptr<PrinterDC> printer = extent.IsEmpty() ? nullptr : OpenPrinter();
  if (printer) {
    CDC& dc = printer->Dc();
    const int saved = dc.SaveDC();
    MeasureAreas(dc);
    const kDgmScale original = m_drawing.Qry_Scale();
    // World units in an inch, then the world size of GridMax sheets each way at 1:1.
    const double perInch = kDgmScale::UnitRatio(kDgmScale::kInch, original.Qry_WorldUnit());
    const double gridWidth = m_pageWidth * gridMax * perInch;
    const double gridHeight = m_pageHeight * gridMax * perInch;
    if (gridWidth > 0 && gridHeight > 0) {
      // The first scale that fits the grid on both axes.
      const double first = std::max(std::ceil(original.LogicalToWorld(extent.Height()) / gridHeight),
                                    std::ceil(original.LogicalToWorld(extent.Width()) / gridWidth));
      std::int32_t scale = std::max(1, TruncateToInt(first));
      ScaleListProgress progress(!m_quiet || m_variant.alwaysProgress, m_variant.clock);
      std::int64_t best = std::numeric_limits<std::int32_t>::max();
      for (;;) {
        progress.Step();
        m_drawing.Exec_SetScale(ScaleFor(scale, m_metric, original));
        SRect painted;
        {
          SDC sdc(&dc, m_drawing.Qry_Scale(), true);
          sdc.Exec_SetMappingAtZoom(m_drawingArea, 1.0, extent.Qry_Center());
          m_drawing.Qry_PaintBounds(painted, sdc);
        }
        const int columns = SheetsFor(m_drawing.Qry_Scale(), painted.Width(), m_pageWidth);
        const int rows = SheetsFor(m_drawing.Qry_Scale(), painted.Height(), m_pageHeight);
        // 64 bits: two sheet counts multiplied.
        const std::int64_t sheets = std::int64_t{columns} * rows;
        if (columns <= gridMax && rows <= gridMax && sheets < best) {
          if (best == std::numeric_limits<std::int32_t>::max())
            m_minScale = scale;
          best = sheets;
          kScaleFactor factor{scale, rows, columns, {}};
          if (best == 1) {
            factor.description = LoadResString(kOnePageString);
            m_defaultScale = scale;
            m_defaultDescription = factor.description;
          } else {
            factor.description = FormatNumberedMessage(kPagesString, {std::to_string(best)});
          }
          m_scaleList.push_back(std::move(factor));
          m_maxScale = scale;
        }
        if (best == 1)
          break;
        // 5 % more, at least 1; a picture that never fits one sheet ends the trials at the largest
        // scale number rather than running past it.
        const std::int32_t step = std::max(scale / 20, 1);
        if (scale > std::numeric_limits<std::int32_t>::max() - step)
          break;
        scale += step;
      }
    }
    m_drawing.Exec_SetScale(original);
    dc.RestoreDC(saved);
  }
  m_maxScale = m_maxScale > std::numeric_limits<std::int32_t>::max() / 2 ? std::numeric_limits<std::int32_t>::max()
                                                                         : m_maxScale * 2;
  if (!m_variant.standardScales)
    return;
  // The standard scales within the range, in their table's order, needing sheets not counted here.
  for (const std::int32_t scale :
       m_metric ? std::span<const std::int32_t>(kStandardMetric) : std::span<const std::int32_t>(kStandardImperial))
    if (scale >= m_minScale && scale <= m_maxScale)
      m_scaleList.push_back(kScaleFactor{scale, 0, 0, StandardScaleText(scale, m_metric)});
}

void kPrintToScaleEngine::SetScale(std::int32_t scale)
{
  // Unsigned comparisons: a negative number counts as above the maximum.
  const auto chosen = std::max(std::min(static_cast<std::uint32_t>(scale), static_cast<std::uint32_t>(m_maxScale)),
                               static_cast<std::uint32_t>(m_minScale));
  m_scale = static_cast<std::int32_t>(chosen);
  m_drawing.Exec_SetScale(ScaleFor(m_scale, m_metric, m_drawing.Qry_Scale()));
  CalcTiles();
}

void kPrintToScaleEngine::SetBorder(bool on)
{
  if (on == m_border)
    return;
  m_border = on;
  Remeasure();
  const auto held = std::max(std::min(static_cast<std::uint32_t>(m_scale), static_cast<std::uint32_t>(m_maxScale)),
                             static_cast<std::uint32_t>(m_minScale));
  if (static_cast<std::int32_t>(held) != m_scale)
    SetScale(static_cast<std::int32_t>(held));
}

void kPrintToScaleEngine::SetPage(std::optional<PrinterSetup> printer, double left, double top, double right,
                                  double bottom, bool border)
{
  m_variant.printer = std::move(printer);
  m_leftMargin = left;
  m_topMargin = top;
  m_rightMargin = right;
  m_bottomMargin = bottom;
  m_border = border;
}

void kPrintToScaleEngine::Remeasure()
{
  CalcTiles();
  BuildScaleFactors();
}
