// The control's preview of a diagram in its own window.

#include "afx/WinRecords.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/PrintFit.h"
#include "shapes/dc/DCPrintDevice.h"
#include "shapes/dc/SDC.h"

#include <memory>

namespace workbook_preview {
constexpr int kFitMarginPixels = 3;
constexpr char kSymbolLayer[] = "Symbol";
constexpr char kTempLayer[] = "Temp";

// A symbol drawing shows its symbol alone, on a clone's only layer.
void DrawSymbol(kDrawing& scene, CDC& dc, const RECT& device)
{
  // The symbol is made from the untouched scene before the clone is stripped, and the clone is
  // what loses its layers. The workbook's own drawing therefore keeps its layers after a preview.
  std::unique_ptr<kShape> symbol = scene.Exec_MakeSymbol(scene.Qry_Scale());
  std::unique_ptr<kShape> clone = scene.Clone();
  auto* copy = dynamic_cast<kDrawing*>(clone.get());
  if (!copy)
    return;
  copy->Exec_RemoveAllLayers();
  kLayer* temp = copy->Exec_AddLayer(kTempLayer);
  if (symbol)
    temp->Exec_AddShape(std::move(symbol), false);
  // Measured only once the symbol is on the layer. With nothing to measure there is no rectangle
  // to fit, so the drawing stops here.
  const SRect bounds = copy->Qry_Bounds();
  if (bounds.IsEmpty())
    return;
  SDC sdc(&dc, copy->Qry_Scale(), false);
  sdc.Exec_FitRect(device, bounds, kFitMarginPixels);
  copy->Draw(sdc);
}

// Any other diagram fitted with its texts at the print zoom, fitted again to what it paints.
void DrawDiagram(kDrawing& scene, CDC& dc, const RECT& device, float width, float height, float margin)
{
  const SRect bounds = scene.Qry_Bounds();
  if (bounds.IsEmpty())
    return;
  DCPrintDevice printer(dc);
  const double zoom = FitDrawingToPrintArea(scene, printer, width, height, margin);
  SDC sdc(&dc, scene.Qry_Scale(), false);
  sdc.Exec_FitRect(device, bounds, kFitMarginPixels);
  sdc.SetTextScale(zoom);
  // The painted extent depends on the fit and the text scale, so both must be set on the context
  // before this call. A second fit follows only if the painted extent differs from the plain
  // bounds.
  const SRect painted = scene.Qry_InvalidBounds(sdc, 1);
  if (!(painted == bounds))
    sdc.Exec_FitRect(device, painted, kFitMarginPixels);
  scene.Draw(sdc);
}
}  // namespace workbook_preview

void kWrkBk::Exec_DrawScenePreview(std::int16_t sceneNumber, COLORREF background, CDC& dc, const RECT& client,
                                   float width, float height, float margin)
{
  kDrawing* scene = Qry_Diagram(sceneNumber);
  if (!scene)
    return;
  const int saved = dc.SaveDC();
  dc.FillSolidRect(client, background);
  // The fit takes device units, so a copy is converted. The client rectangle itself stays in
  // logical units for the frame drawn below.
  RECT device = client;
  dc.LPtoDP(device);
  if (scene->Qry_Layer(workbook_preview::kSymbolLayer))
    workbook_preview::DrawSymbol(*scene, dc, device);
  else
    workbook_preview::DrawDiagram(*scene, dc, device, width, height, margin);
  // Restoring here covers the early returns of both helpers, and puts back the caller's mapping
  // before the frame is drawn in logical units.
  dc.RestoreDC(saved);
  const CPen previousPen = dc.SelectObject(CDC::StockPen(BLACK_PEN));
  // The hollow brush leaves the inside unfilled, so the frame does not cover the diagram.
  const CBrush previousBrush = dc.SelectObject(CDC::StockBrush(HOLLOW_BRUSH));
  dc.Rectangle(client);
  dc.SelectObject(previousPen);
  dc.SelectObject(previousBrush);
}
