/*
 * Paints a drawing it does not own into a client rectangle: it chooses the area to show, clips,
 * maps that area and draws, then restores the device state.
 */
#include "control/windows/kDrawingPreview.h"

#include "control/windows/IWindowDrawing.h"
#include "gdi/dc/CDC.h"
#include "shapes/dc/SDC.h"

namespace {

// The renderer's picture is measured in 1/2540 inch at 100 pixels an inch.
constexpr int kHimetricPerPixel = 2540 / 100;

}  // namespace

void kDrawingPreview::Paint(CDC& dc, const RECT& client)
{
  if (drawing == nullptr)
    return;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  SRect area;
  // A width of 800 pixels is passed as 20000, since 2540 / 100 is 25 in whole numbers; an empty
  // answer falls back to the bounds.
  if (renderExtent)
    area = drawing->Qry_RenderExtent(width * kHimetricPerPixel, height * kHimetricPerPixel, margin);
  if (area.IsEmpty())
    area = drawing->Qry_Bounds();

  // The clip in device pixels, before the mapping.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(client);
  {
    // The inner block ends the SDC's life before RestoreDC resets the device under it.
    SDC sdc(&dc, drawing->Qry_Scale(), false);
    sdc.SetTextScale(zoom);
    sdc.SetOptionWord(0, displayOption);
    // Centring wins over fitting the width when both are set.
    if (area.IsNull())
      sdc.Exec_SetMappingAtZoom(client, 1.0, SPoint(0, 0));
    else if (centred)
      sdc.Exec_SetMappingAt(client, centre_);
    else if (fitWidth)
      sdc.Exec_FitWidth(SDC::kFitTop, area, client);
    else
      sdc.Exec_FitRect(client, area, margin);
    drawing->Draw(sdc);
  }
  dc.RestoreDC(saved);
}

void kDrawingPreview::EraseBackground(CDC& dc, const RECT& client)
{
  if (erase)
    dc.FillSolidRect(client, background);
}
