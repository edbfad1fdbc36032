// The printing of a diagram: on a host's printer device context, and to scale on a named printer
// through the print-to-scale engine.

#include "afx/WinRecords.h"
#include "core/base/MathUtil.h"
#include "core/base/ProductIdentity.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/output/PrintToScaleServices.h"
#include "drawing/workbook/WorkbookResult.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/PrintFit.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "shapes/dc/DCPrintDevice.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace workbook_print {
constexpr int kColourPrint = 2;
constexpr int kMonochromePrint = 3;

constexpr UINT kPrintToScaleString = 5641;  // "%1 (%2)"
constexpr UINT kPrinterString = 5145;       // "Printer (%1) cannot be accessed"
constexpr UINT kPrintAreaString = 5143;     // "Insufficient print area (%1)"
constexpr UINT kTilePagesString = 5147;     // "TilePages setting (%1) out of range"
constexpr UINT kScaleString = 5148;         // "Scale setting (%1) out of range"
constexpr int kUnknownPrinter = 2010;
constexpr int kNoPrinterDevice = 2020;
constexpr int kNarrowArea = 2030;
constexpr int kShortArea = 2040;
constexpr int kScaleRange = 2050;
constexpr int kTilePagesRange = 2060;
constexpr double kSmallestPrintSide = 2.0;
constexpr int kMostTilePages = 100;
constexpr std::int32_t kFallbackScale = 100;

// A yes/no option read as an integer, "1" when absent.
int OptionFlag(const std::string& options, const char* key)
{
  return std::atoi(GetKeyValue(options, key, "1").c_str());
}

// "%f in" in the classic locale.
std::string InchText(double inches)
{
  return FormatFixed(inches, 6) + " in";
}

std::string TrimBlanks(const std::string& text)
{
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The last failing check's message and code; code 0 while every check passed.
struct PrintFailure {
  std::string text;
  int code = 0;

  void Set(std::string message, int failureCode)
  {
    text = std::move(message);
    code = failureCode;
  }
};

// The application's printer selection for one print: undone however the print ends.
class PrinterSelection {
public:
  PrinterSelection() = default;
  ~PrinterSelection()
  {
    if (m_selected)
      ClearApplicationPrinter();
  }
  PrinterSelection(const PrinterSelection&) = delete;
  PrinterSelection& operator=(const PrinterSelection&) = delete;

  bool Select(const std::string& name)
  {
    PrinterSetup setup;
    if (!GetPrinterDevModeAndNames(name, &setup))
      return false;
    SelectApplicationPrinter(setup);
    m_selected = true;
    return true;
  }

private:
  bool m_selected = false;
};

// The page margins of the print rectangle as length texts, checked against the application's
// printer's page; the failures go into `failure`.
struct PageMargins {
  std::string left;
  std::string top;
  std::string right;
  std::string bottom;
};

void MeasurePage(const std::string& printerName, float left, float top, float right, float bottom, PageMargins& margins,
                 PrintFailure& failure)
{
  const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  if (!printer) {
    failure.Set(FormatNumberedMessage(kPrinterString, {printerName}), kNoPrinterDevice);
    return;
  }
  const CDC& dc = printer->Dc();
  // The page in inches: physical device pixels over pixels per inch.
  const double pageWidth =
      static_cast<double>(dc.GetDeviceCaps(PHYSICALWIDTH)) / std::max(1, dc.GetDeviceCaps(LOGPIXELSX));
  const double pageHeight =
      static_cast<double>(dc.GetDeviceCaps(PHYSICALHEIGHT)) / std::max(1, dc.GetDeviceCaps(LOGPIXELSY));
  // A rectangle edge beyond the page leaves no margin rather than a negative one.
  const double rightMargin = std::max(0.0, pageWidth - right);
  const double bottomMargin = std::max(0.0, pageHeight - bottom);
  const double printWidth = pageWidth - left - rightMargin;
  if (printWidth < kSmallestPrintSide)
    failure.Set(FormatNumberedMessage(kPrintAreaString, {FormatFixed(printWidth, 2)}), kNarrowArea);
  const double printHeight = pageHeight - top - bottomMargin;
  if (printHeight < kSmallestPrintSide)
    failure.Set(FormatNumberedMessage(kPrintAreaString, {FormatFixed(printHeight, 2)}), kShortArea);
  margins = {InchText(left), InchText(top), InchText(rightMargin), InchText(bottomMargin)};
}

// The engine option bits of the print options.
WORD EngineFlags(const std::string& options)
{
  WORD flags = kPrintScaleAlways;
  if (OptionFlag(options, "PrtBorder") != 0)
    flags |= kPrintScaleBorder;
  if (OptionFlag(options, "PrtColor") == 0)
    flags |= kPrintScaleMonochrome;
  if (OptionFlag(options, "PrtScale") != 0)
    flags |= kPrintScaleDescription;
  if (OptionFlag(options, "PrtTrimMarks") != 0)
    flags |= kPrintScaleTrimMarks;
  return flags;
}

// A Scale setting the engine can print at: a whole number in the classic notation, within the
// engine's range. Nothing for any other text, which the engine would otherwise bend to the nearest
// end of its range (a "0" or "abc" printing on the most sheets it allows).
std::optional<std::int32_t> ParseScale(const IPrintToScaleEngine& engine, const std::string& text)
{
  const std::string trimmed = TrimBlanks(text);
  double value = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
  if (trimmed.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value != std::floor(value))
    return std::nullopt;
  if (value < engine.Qry_MinScale() || value > engine.Qry_MaxScale())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The scale of the scale options: the one needing the most sheets up to TilePages, from the
// one-sheet entry up, or Scale, or the engine's one-sheet scale.
std::int32_t ChooseScale(const IPrintToScaleEngine& engine, const std::string& scaleOptions, PrintFailure& failure)
{
  const std::string tilePages = GetKeyValue(scaleOptions, "TilePages", "");
  if (tilePages.empty()) {
    const std::string scale = GetKeyValue(scaleOptions, "Scale", "");
    if (scale.empty())
      return engine.Qry_DefaultScale();
    const std::optional<std::int32_t> parsed = ParseScale(engine, scale);
    if (!parsed) {
      failure.Set(FormatNumberedMessage(kScaleString, {scale}), kScaleRange);
      return kFallbackScale;
    }
    return *parsed;
  }
  const int most = std::atoi(tilePages.c_str());
  if (most < 1 || most > kMostTilePages) {
    failure.Set(FormatNumberedMessage(kTilePagesString, {std::to_string(most)}), kTilePagesRange);
    return kFallbackScale;
  }
  std::int32_t chosen = kFallbackScale;
  const std::vector<PrintScaleChoice> choices = engine.Qry_ScaleChoices();
  for (auto choice = choices.rbegin(); choice != choices.rend(); ++choice) {
    // 64 bits: a sheet grid's count cannot overflow.
    const std::int64_t sheets = std::int64_t{choice->columns} * choice->rows;
    if (sheets > most)
      break;
    chosen = choice->scale;
    if (sheets == most)
      break;
  }
  return chosen;
}

std::string JobName(const std::string& options)
{
  const kGlobals* globals = GetCurrentGlobals();
  return GetKeyValue(options, "PrintJobName", globals ? globals->GetShortProductName() : kShortProductName);
}
}  // namespace workbook_print

RECT PrintRectangleOnDevice(const PrintDevice& device, float left, float top, float right, float bottom, float margin,
                            int& marginPixels)
{
  const int dpiX = device.GetDeviceCaps(LOGPIXELSX);
  const int dpiY = device.GetDeviceCaps(LOGPIXELSY);
  RECT rect;
  // The page corner is the device's origin less its unprintable offset.
  rect.left = std::max(0, TruncateToInt(left * dpiX) - device.GetDeviceCaps(PHYSICALOFFSETX));
  rect.top = std::max(0, TruncateToInt(top * dpiY) - device.GetDeviceCaps(PHYSICALOFFSETY));
  rect.right = rect.left + TruncateToInt((right - left) * dpiX);
  rect.bottom = rect.top + TruncateToInt((bottom - top) * dpiY);
  marginPixels = TruncateToInt(margin * dpiX);
  return rect;
}

void kWrkBk::Exec_PrintScene(std::int16_t sceneNumber, CDC& dc, const RECT& device, int marginPixels, bool monochrome,
                             float width, float height, float margin)
{
  kDrawing* scene = Qry_Diagram(sceneNumber);
  if (!scene)
    return;
  const int saved = dc.SaveDC();
  dc.SetMapMode(MM_TEXT);
  const SRect bounds = scene->Qry_Bounds();
  if (!bounds.IsEmpty()) {
    DCPrintDevice printer(dc);
    const double zoom = FitDrawingToPrintArea(*scene, printer, width, height, margin);
    SDC sdc(&dc, scene->Qry_Scale(), true);
    sdc.Exec_FitRect(device, bounds, marginPixels);
    sdc.SetTextScale(zoom);
    scene->Exec_RenderToDC(sdc, monochrome ? workbook_print::kMonochromePrint : workbook_print::kColourPrint);
  }
  dc.RestoreDC(saved);
}

kResult kWrkBk::Exec_PrintSceneToScale(std::int16_t sceneNumber, const std::string& printerName,
                                       const std::string& scaleOptions, float left, float top, float right,
                                       float bottom, const std::string& options, std::int16_t& pageCount)
{
  using namespace workbook_print;
  kDrawing* scene = nullptr;
  kResult result = Qry_SceneByNbr(sceneNumber, scene);
  if (!result.m_ok)
    return result;
  pageCount = 0;
  PrintFailure failure;
  const std::string printer = TrimBlanks(printerName);
  PrinterSelection selection;
  if (!printer.empty() && !selection.Select(printer))
    failure.Set(FormatNumberedMessage(kPrinterString, {printer}), kUnknownPrinter);
  PageMargins margins;
  if (failure.code == 0)
    MeasurePage(printer, left, top, right, bottom, margins, failure);

  const std::unique_ptr<kShape> clone = scene->Clone();
  auto* copy = dynamic_cast<kDrawing*>(clone.get());
  if (copy != nullptr) {
    const std::unique_ptr<IPrintToScaleEngine> engine = MakePrintToScaleEngine(
        *copy, JobName(options), margins.left, margins.top, margins.right, margins.bottom, EngineFlags(options));
    if (engine) {
      engine->SetScale(ChooseScale(*engine, scaleOptions, failure));
      if (failure.code == 0)
        pageCount = static_cast<std::int16_t>(engine->Print());
    }
  }
  if (failure.code != 0)
    return WorkbookRefusal(kPrintToScaleString, __LINE__).Arg1(failure.text).Arg2Int(failure.code);
  return result;
}
