/*
 * Keeps no focus state of its own: whether the item is active is read from the drawing's
 * selection, so a selection changed elsewhere changes the answer too.
 */
#include "forms/entry/feImagePort.h"

#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <utility>

feImagePort::feImagePort(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId)
    : feItem(bounds, std::move(name), layerId, itemId)
{}

void feImagePort::Exec_Activate(const RECT&, const std::optional<POINT>&)
{
  kDrawing* drawing = Qry_Drawing();
  kDrawWndContext* context = Qry_Context();
  // Without a drawing or context nothing is selected, and the item does not become active by being
  // entered.
  if (drawing != nullptr && context != nullptr)
    drawing->Exec_SelectOnly(Qry_IdPath(), *context);
}

void feImagePort::Exec_Deactivate()
{
  kDrawing* drawing = Qry_Drawing();
  kDrawWndContext* context = Qry_Context();
  // This clears the whole selection, not just this item's path.
  if (drawing != nullptr && context != nullptr)
    drawing->Exec_DeselectAll(*context);
}

bool feImagePort::Qry_IsActive() const
{
  kDrawing* drawing = Qry_Drawing();
  return drawing != nullptr && drawing->Qry_IsPathSelected(Qry_IdPath());
}
