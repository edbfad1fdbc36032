#pragma once
// Prints one drawing at a true scale on the application's printer, cut into a grid of tiles, one
// per sheet, and offers the scales worth choosing: from the smallest one at which the drawing fits
// GridMax by GridMax sheets, in 5 % steps, each needing fewer sheets than the one before, down to
// the one that fits one sheet.
//
// A scale N is 1:N between paper and world: one inch to N/12 feet, or one centimetre to N/100
// metres when [WorldSettings] UnitType is metric. The engine changes the drawing's scale, so
// callers give it a copy.

#include "afx/WinRecords.h"
#include "drawing/output/PrintToScaleServices.h"
#include "geometry/SRect.h"
#include "geometry/kDgmScale.h"
#include "measure/printing/PrintToScaleVariant.h"
#include "measure/printing/kScaleFactor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDC;
class PrinterDC;
class kDrawing;

// Where the preview puts the sheets, in preview pixels: each sheet's rectangle row by row, the
// margins and the border inset scaled from printer pixels, the room the sheets take without the gaps
// and the rectangle the whole tile area is fitted into (empty when the margins leave no room).
struct PrintPreviewLayout {
  std::vector<RECT> sheets;
  std::int64_t leftMargin = 0;
  std::int64_t topMargin = 0;
  std::int64_t rightMargin = 0;
  std::int64_t bottomMargin = 0;
  std::int64_t inset = 0;
  std::int64_t availableWidth = 0;
  std::int64_t availableHeight = 0;
  std::int64_t fitWidth = 0;
  std::int64_t fitHeight = 0;
};

class kPrintToScaleEngine : public IPrintToScaleEngine {
public:
  // Option bits.
  static constexpr WORD kQuiet = 1;  // no wait cursor and no progress dialog
  static constexpr WORD kBorder = 4;
  static constexpr WORD kMonochrome = 8;
  static constexpr WORD kScaleDescription = 16;
  static constexpr WORD kTrimMarks = 32;

  // The margins are length texts ("0.5 in", "1.27 cm"). Applies the drawing's text size for output,
  // computes the tiles at the drawing's own scale and builds the scale list; the drawing keeps its
  // scale. The variant is the interactive job's (its printer, inset, progress and standard scales).
  kPrintToScaleEngine(kDrawing& drawing, std::string jobName, const std::string& left, const std::string& top,
                      const std::string& right, const std::string& bottom, WORD options,
                      PrintToScaleVariant variant = {});

  std::vector<PrintScaleChoice> Qry_ScaleChoices() const override;
  std::int32_t Qry_DefaultScale() const override { return m_defaultScale; }
  // The scale becomes N held to minimum..maximum (compared unsigned, so a negative N is above the
  // maximum), is set on the drawing and the tiles follow.
  void SetScale(std::int32_t scale) override;
  // Every sheet row by row as one job named by the job name; the sheets printed, 0 without a
  // printer or when the printer refuses the job (Qry_PrintRefusal says why).
  int Print() override;
  // The printer and its reason when the last Print printed nothing; empty after one that printed.
  const std::string& Qry_RefusingPrinter() const { return m_refusingPrinter; }
  const std::string& Qry_PrintRefusal() const { return m_printRefusal; }
  // Switches the border option: the tiles and the scale list follow, and the current scale is held
  // to the new range.
  void SetBorder(bool on);
  // The interactive job's page: its printer (the application's when empty), the margins in inches
  // and the border option. Nothing is measured until Remeasure.
  void SetPage(std::optional<PrinterSetup> printer, double left, double top, double right, double bottom, bool border);
  // The tiles and the scale list again, at the drawing's current scale; holding the scale number to
  // the new range is left to the caller.
  void Remeasure();
  // Whether the last sheet carries the job name and the scale; nothing else changes.
  void SetScaleDescription(bool on) { m_scaleDescription = on; }
  // Paints sheet `index`'s tile into the drawing area at the zoom (1 for one above 1,000,000), with
  // its border lines as line shapes of the border width.
  void PrintTile(CDC& dc, double zoom, const RECT& printable, const RECT& drawingArea, int index);
  // Every sheet as a white page of the printer's proportions inside the preview rectangle, `gap`
  // pixels apart and from its edges, each with its tile painted at the zoom that fits the whole tile
  // area into the pages' drawing areas. Nothing without a printer or with an empty drawing area.
  void DrawPreview(CDC& dc, const RECT& preview, int gap);
  // The sheets DrawPreview paints; no sheets without printer measurements, rows or columns, with an
  // empty drawing area or without room for them.
  PrintPreviewLayout Qry_PreviewLayout(const RECT& preview, int gap) const;

  // Each margin text in inches: centimetres converted, a text without a unit 1 inch, never negative.
  static void ParseMargins(const std::string& left, const std::string& top, const std::string& right,
                           const std::string& bottom, double& leftInches, double& topInches, double& rightInches,
                           double& bottomInches);
  // The drawing's scale for scale number N: inch to feet (N / 12), or centimetre to metres (N / 100)
  // when metric, with the drawing's resolution converted to the new world unit.
  static kDgmScale ScaleFor(std::int32_t scale, bool metric, const kDgmScale& current);

  const std::vector<kScaleFactor>& Qry_ScaleList() const { return m_scaleList; }
  std::int32_t Qry_Scale() const { return m_scale; }
  std::int32_t Qry_MinScale() const override { return m_minScale; }
  std::int32_t Qry_MaxScale() const override { return m_maxScale; }
  const std::string& Qry_DefaultDescription() const { return m_defaultDescription; }
  int Qry_Columns() const { return m_columns; }
  int Qry_Rows() const { return m_rows; }
  std::int32_t Qry_TileWidth() const { return m_tileWidth; }
  std::int32_t Qry_TileHeight() const { return m_tileHeight; }
  const SRect& Qry_Extent() const { return m_extent; }
  const SRect& Qry_TileArea() const { return m_tileArea; }
  double Qry_PageWidth() const { return m_pageWidth; }
  double Qry_PageHeight() const { return m_pageHeight; }
  const RECT& Qry_PrintableArea() const { return m_printable; }
  const RECT& Qry_DrawingArea() const { return m_drawingArea; }
  std::int16_t Qry_BorderWidth() const { return m_borderWidth; }
  bool Qry_Metric() const { return m_metric; }

  // The extent grown evenly on both sides to exactly columns x tile width by rows x tile height.
  static SRect GrowToTiles(const SRect& extent, int columns, int rows, std::int32_t tileWidth, std::int32_t tileHeight);

private:
  // The variant's printer, else the application's.
  std::unique_ptr<PrinterDC> OpenPrinter() const;
  void CalcTiles();
  void BuildScaleFactors();
  // The printable area of the margins on the printer and the drawing area inside it (0.2 inch less
  // on each side with the border), and the drawing area's size in inches.
  void MeasureAreas(CDC& printer);
  // Label, trim marks and scale description of sheet `index` on its page.
  void PrintSheetTexts(CDC& dc, int index, int sheets);

  kDrawing& m_drawing;
  std::int32_t m_scale = 120;
  std::string m_jobName;
  std::string m_refusingPrinter;
  std::string m_printRefusal;
  bool m_quiet = false;
  bool m_border = false;
  bool m_monochrome = false;
  bool m_scaleDescription = false;
  bool m_trimMarks = false;
  std::vector<kScaleFactor> m_scaleList;
  double m_leftMargin = 1.0;
  double m_rightMargin = 1.0;
  double m_topMargin = 1.0;
  double m_bottomMargin = 1.0;
  double m_pageWidth = 6.0;
  double m_pageHeight = 8.5;
  std::int32_t m_minScale = 36;
  std::int32_t m_maxScale = 360;
  std::int32_t m_defaultScale = 36;
  std::string m_defaultDescription;
  int m_columns = 1;
  int m_rows = 1;
  std::int16_t m_borderWidth = 0;
  SRect m_extent;
  SRect m_tileArea;
  std::int32_t m_tileWidth = 0;
  std::int32_t m_tileHeight = 0;
  RECT m_drawingArea{};
  RECT m_printable{};
  bool m_metric = false;
  PrintToScaleVariant m_variant;
  // The printer's sheet in device pixels and its resolution, as last measured.
  int m_physicalWidth = 0;
  int m_physicalHeight = 0;
  int m_dpiX = 0;
  int m_dpiY = 0;
};
