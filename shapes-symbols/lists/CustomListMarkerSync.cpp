// The synchronisation of a drawing's custom list markers with the document's shape-list links.
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/lists/kCustomListMarker.h"

#include <string>
#include <vector>

namespace {

// Every marker of the drawing's layers, in layer and layer-list order, with its links emptied and
// its layer's identifier noted.
std::vector<kCustomListMarker*> CollectMarkers(kDrawing& drawing)
{
  std::vector<kCustomListMarker*> markers;
  std::vector<std::string> names;
  drawing.Qry_LayerNames(names);
  for (const std::string& name : names) {
    kLayer* layer = drawing.Qry_Layer(name);
    if (layer == nullptr)
      continue;
    for (const auto& shape : layer->Qry_Shapes().Qry_Members())
      if (auto* marker = dynamic_cast<kCustomListMarker*>(shape.get())) {
        marker->Exec_ClearLinks();
        marker->SetLayerId(layer->Qry_Id());
        markers.push_back(marker);
      }
  }
  return markers;
}

// The marker that shows a link without a callout id: the first of its shape, else a new one on the
// link's layer; null when neither exists.
kCustomListMarker* MarkerForNewLink(const kShapeListLink& link, kLayer* layer, std::vector<kCustomListMarker*>& markers)
{
  for (kCustomListMarker* marker : markers)
    if (marker->Qry_ShapeId() == link.Qry_ShapeId())
      return marker;
  if (layer == nullptr)
    return nullptr;
  std::unique_ptr<kCustomListMarker> created = kCustomListMarker::CreatePlaced();
  kCustomListMarker* marker = created.get();
  layer->Exec_AddShape(std::move(created), false);
  marker->SetLayerId(layer->Qry_Id());
  markers.push_back(marker);
  return marker;
}

}  // namespace

void SyncCustomListMarkers(kDrawing& drawing, kCustomListColl& lists)
{
  std::vector<kCustomListMarker*> markers = CollectMarkers(drawing);
  for (const std::unique_ptr<kShapeListLink>& held : lists.Qry_Links().Qry_Links()) {
    kShapeListLink& link = *held;
    if (link.Qry_DrawingId() != drawing.Qry_Id())
      continue;
    kLayer* layer = drawing.Qry_LayerById(link.Qry_LayerId());
    if (link.Qry_CalloutId().empty()) {
      kCustomListMarker* marker = MarkerForNewLink(link, layer, markers);
      if (marker == nullptr)
        continue;
      link.SetCalloutId(marker->Qry_CalloutId());
      marker->Exec_AddLink(link, drawing, lists);
      continue;
    }
    for (kCustomListMarker* marker : markers)
      if (marker->Qry_CalloutId() == link.Qry_CalloutId())
        marker->Exec_AddLink(link, drawing, lists);
  }
  // Markers no link names any more leave their layers.
  for (kCustomListMarker* marker : markers) {
    if (!marker->Qry_HasNoLinks())
      continue;
    kLayer* layer = drawing.Qry_LayerById(marker->Qry_LayerId());
    kShape* found = nullptr;
    if (layer != nullptr && layer->Qry_Shapes().Qry_FindById(marker->Qry_Id(), found) && found == marker)
      layer->Exec_RemoveShape(marker->Qry_Id());
  }
}
