/*
 * Finds out whether a list marker with a given callout id still exists, looking in the given
 * drawing, then the context's, then those of the workbook, and stopping at the first hit. Within a
 * drawing it walks the shapes its layers hold and tells markers by a dynamic_cast to IListMarker.
 */
#include "drawing/drawings/ListMarkerSearch.h"

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/seams/IListMarker.h"

bool Qry_HoldsListMarker(kDrawing& drawing, const std::string& calloutId)
{
  kLayerColl& layers = drawing.Qry_Layers();
  // The layers may not be loaded yet, so this comes before the walk over the members.
  layers.Exec_EnsureLoaded();
  for (const auto& member : layers.Qry_Members()) {
    const kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr)
      continue;
    for (const auto& shape : layer->Qry_Shapes().Qry_Members())
      if (const auto* marker = dynamic_cast<const IListMarker*>(shape.get());
          marker != nullptr && marker->Qry_CalloutId() == calloutId)
        return true;
  }
  return false;
}

bool Qry_ListMarkerRemains(const kDrawWndContext& context, kDrawing* drawing, const std::string& calloutId)
{
  if (drawing != nullptr && Qry_HoldsListMarker(*drawing, calloutId))
    return true;
  if (auto* shown = dynamic_cast<kDrawing*>(context.Qry_Drawing());
      shown != nullptr && shown != drawing && Qry_HoldsListMarker(*shown, calloutId))
    return true;
  IWorkbook* workbook = context.Qry_Workbook();
  if (workbook == nullptr && context.Qry_Document() != nullptr)
    workbook = context.Qry_Document()->GetWrkBk();
  if (workbook == nullptr)
    return false;
  // Ids that find no object, or one that is not a kDrawing, are passed over.
  for (const std::uint32_t id : workbook->Qry_DrawingIds())
    if (auto* held = dynamic_cast<kDrawing*>(workbook->Lookup(id));
        held != nullptr && Qry_HoldsListMarker(*held, calloutId))
      return true;
  return false;
}
