// The drawing viewports of form pages that show a drawing: their picture rectangles set from the
// drawing's dependencies, and the first viewport that shows the drawing.

#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

namespace drawing_viewports {
constexpr WORD kPropViewRect = 2001;
}  // namespace drawing_viewports

// Each dependency is resolved in two steps, the page by drawing id and then the item by id on that
// page. An id that finds nothing, or an item of another class, is passed over.
void kDrawing::Exec_SetDrViewImages(const kParentResources& resources, const SRect& changed)
{
  if (resources.workbook == nullptr)
    return;
  // An empty `changed` is written as an empty string, which takes the earlier rectangle off the
  // viewports.
  const std::string rect = changed.IsEmpty() ? std::string() : changed.Format();
  for (const kDep& dependency : m_dependencies) {
    auto* page = dynamic_cast<kDrawing*>(resources.workbook->Lookup(dependency.drawingId));
    kShape* item = page != nullptr ? page->Qry_FormItemById(dependency.itemId) : nullptr;
    if (item != nullptr && IsOfClassNamed(*item, "fiDrView"))
      item->SetProperty(drawing_viewports::kPropViewRect, rect);
  }
}

// On a match the result is 1 and both names are set; otherwise it is 0 and both stay as passed in.
int kDrawing::Qry_ShowingViewport(kWrkBk& workbook, std::string& drawingName, std::string& itemName)
{
  std::vector<DWORD> ids;
  workbook.Qry_DrawingIds(ids);
  for (DWORD id : ids) {
    // A match returns at once, so only a name the caller passed in stops the search here, with
    // result 0.
    if (!itemName.empty())
      break;
    kDrawing* drawing = workbook.Qry_DrawingById(id);
    if (drawing == nullptr)
      continue;
    std::vector<kShape*> views;
    drawing->Qry_DrViews(views);
    for (const kShape* view : views)
      if (view->Qry_Property(kPropLinkScene) == m_name) {
        drawingName = drawing->GetLayerName();
        itemName = view->Qry_Property(kPropName);
        return 1;
      }
  }
  return 0;
}
