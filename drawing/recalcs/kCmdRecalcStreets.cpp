/*
 * Recalculates the intersections of one street layer.
 */
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "geometry/figures/input/kDrawWndContext.h"

kCmdRecalcStreets::kCmdRecalcStreets(ICmdDrawing* drawing, DWORD layerId) : kCmd(drawing, {layerId}, 0, {}) {}

int kCmdRecalcStreets::Exec_Do(kDrawWndContext& context)
{
  kLayer* layer = Qry_Path().empty() ? nullptr : Qry_Layer();
  auto* drawing = Qry_Drawing() != nullptr ? dynamic_cast<kDrawing*>(&Qry_Drawing()->Qry_Object()) : nullptr;
  if (layer == nullptr || drawing == nullptr || !IsOfClassNamed(*layer, "kStrtLayer"))
    return 0;
  std::vector<DWORD> edited;
  // The edited street is optional: with none reported, or none found at that path, the
  // intersections are still recalculated.
  if (layer->Qry_CollectIds(edited))
    if (kShape* street = drawing->Qry_FindByPath(edited))
      street->Exec_ResetHandles();
  // Invalidated on both sides of the recalculation, so that the area of the old shapes is redrawn
  // as well as that of the new.
  layer->Exec_InvalidateIn(context, 0);
  RecalcStreetIntersections(*layer, drawing->Qry_Scale(), {{"legacyIsect", "true"}});
  layer->Exec_InvalidateIn(context, kWithHandles);
  return 1;
}
