// What a linked check box shows when it is painted: the checked state of the check box it is linked
// to, through an attachment's evidence link or by name on another drawing.
#include "drawing/drawings/kDrawing.h"
#include "forms/items/fiCBox.h"
#include "geometry/figures/input/kParentResources.h"
#include "platform/afx/TextUtil.h"

#include <cstdint>

void fiCBox::Draw_LinkedValue(SDC&, kParentResources& resources)
{
  if (!TextUtil::Trim(Qry_Property(kPropLinkIntermed)).empty()) {
    if (const auto* box = dynamic_cast<const fiCBox*>(Qry_LinkedAttachmentItem(resources)))
      SetChecked(box->Qry_Checked());
    return;
  }
  kDrawing* linked = Qry_LinkedDrawing(resources);
  if (linked == nullptr)
    return;
  const std::string name = Qry_Property(kPropLinkItem);
  const LinkedLookup lookup = Qry_LinkedLookup(*linked, [&] {
    return dynamic_cast<formItem*>(linked->Qry_FormItemByProperty(RUNTIME_CLASS(formItem), kPropName, name));
  });
  if (!lookup.changed || lookup.item == nullptr)
    return;
  if (const auto* box = dynamic_cast<const fiCBox*>(lookup.item))
    SetChecked(box->Qry_Checked());
  SetLinkedSource(static_cast<std::int32_t>(lookup.item->Qry_Id()), lookup.counter);
}
