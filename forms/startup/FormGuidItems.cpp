/*
 * Collects the rows of a GUID report from a form page, going through its layers and keeping the
 * shapes that are form items.
 */
#include "forms/startup/FormGuidItems.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/formItem.h"

std::vector<GuidReportItem> FormGuidItems(IDrawing& form)
{
  std::vector<GuidReportItem> listed;
  auto* drawing = dynamic_cast<kDrawing*>(&form);
  if (drawing == nullptr)
    return listed;
  // The rows' names are composed by the layout; the report shows the composed ones.
  drawing->Exec_RebuildFormRows();
  for (const auto& layerMember : drawing->Qry_Layers().Qry_Members()) {
    const auto* layer = dynamic_cast<const kLayer*>(layerMember.get());
    if (layer == nullptr)
      continue;
    // The cast to formItem drops other shapes, while ignored items stay in the list with their
    // flag set, leaving it to the reader of the list to treat them differently.
    for (const auto& member : layer->Qry_Shapes().Qry_Members())
      if (const auto* item = dynamic_cast<const formItem*>(member.get()))
        listed.push_back({item->Qry_TypeName(), item->Qry_Property(formItem::kPropName),
                          item->Qry_Property(formItem::kPropLabel), item->Qry_Property(formItem::kPropFormItemGuid),
                          item->Qry_Flag(1, formItem::kIgnoreItem) != 0});
  }
  return listed;
}
