/*
 * Reaches the page's window, layers and drawings through the borrowed pointers of the resources,
 * treating a missing one as nothing to do or as null.
 */
#include "forms/items/ParentResourceOps.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/SRect.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/shape/kShape.h"

namespace ParentResourceOps {

void Exec_InvalidateRect(const kParentResources& resources, const SRect& world)
{
  kDrawWndContext* context = resources.windowContext;
  // The window may be showing another drawing, where these world coordinates would repaint an
  // unrelated area.
  if (context != nullptr && resources.drawing != nullptr && context->Qry_Drawing() == resources.drawing)
    context->InvalidateWorldRect(world);
}

void Exec_InvalidateShape(const kParentResources& resources, const kShape& shape)
{
  Exec_InvalidateRect(resources, shape.Qry_Bounds());
}

kLayer* Qry_Layer(const kParentResources& resources, const std::string& name)
{
  // The cast gives null for a missing drawing and for one of another type, so one check covers
  // both.
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  return drawing != nullptr ? drawing->Qry_Layer(name) : nullptr;
}

kDrawing* Qry_DrawingById(const kParentResources& resources, DWORD id)
{
  auto* current = dynamic_cast<kDrawing*>(resources.drawing);
  // Checking the current drawing first finds it even without a workbook.
  if (current != nullptr && current->Qry_Id() == id)
    return current;
  auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook);
  return workbook != nullptr ? workbook->Qry_DrawingById(id) : nullptr;
}

}  // namespace ParentResourceOps
