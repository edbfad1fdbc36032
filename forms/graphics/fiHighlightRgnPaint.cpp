// How the highlight region paints: in the form editor as a plain form item, elsewhere over the page in
// the overlay pass with the style of the item it links to; and its right-click menu.
#include "afx/TextUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/graphics/fiHighlightRgn.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/dc/SDC.h"

#include <cstdint>

void fiHighlightRgn::Draw(SDC& dc)
{
  if (dc.Qry_EditorFlag())
    formItem::Draw(dc);
}

void fiHighlightRgn::Draw_Overlay(SDC& dc)
{
  if (dc.Qry_EditorFlag())
    return;
  if (!Qry_Property(kPropLinkItem).empty())
    if (const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources())
      Draw_LinkedValue(dc, *resources);
  if ((Qry_Flags() & kHidden) == 0)
    formItem::Draw(dc);
}

void fiHighlightRgn::Draw_LinkedValue(SDC&, kParentResources& resources)
{
  // Through an attachment: copied every time, nothing cached.
  if (!TextUtil::Trim(Qry_Property(kPropLinkIntermed)).empty()) {
    if (const formItem* item = Qry_LinkedAttachmentItem(resources))
      Qry_Style().ResetFrom(item->Qry_Style());
    return;
  }
  kDrawing* linked = Qry_LinkedDrawing(resources);
  if (linked == nullptr)
    return;
  const std::int32_t counter = linked->Qry_CommandCounter();
  if (counter == Qry_LinkedSourceCounter())
    return;
  // The cached id keeps the link through a rename; a deleted item falls back to the name.
  formItem* item = nullptr;
  if (Qry_LinkedSourceId() >= 0)
    item = dynamic_cast<formItem*>(linked->Qry_FormItemById(static_cast<DWORD>(Qry_LinkedSourceId())));
  if (item == nullptr)
    item = dynamic_cast<formItem*>(
        linked->Qry_FormItemByProperty(RUNTIME_CLASS(formItem), kPropName, Qry_Property(kPropLinkItem)));
  if (item == nullptr)
    return;
  Qry_Style().ResetFrom(item->Qry_Style());
  SetLinkedSource(static_cast<std::int32_t>(item->Qry_Id()), counter);
}

void fiHighlightRgn::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp || event.context == nullptr) {
    formItem::Ntfy_event(event, machine);
    return;
  }
  SPoint point = event.point;
  const std::vector<kDrawWndContext::MenuItem> items = Exec_AddPolygonMenuItems(event, point);
  event.context->SetContextMenu(static_cast<int>(Qry_ContextMenuId()), point);
  for (const kDrawWndContext::MenuItem& item : items)
    event.context->AppendContextMenuItem(item.command, item.text, true);
}
